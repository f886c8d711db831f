/*
 * Turns the scene tree into a flat list of drawable nodes. layout_ui starts at each root with the
 * whole screen and an identity matrix; lay_out then walks down, handing every child its parent's
 * unrotated rectangle, the matrix that carries it to the screen, and the clip left by the scroll
 * views above. Rectangles and matrices stay separate so that anchors work on plain boxes while
 * turns and scales accumulate. ui_rect_on_screen takes a shorter path up the parents with the same
 * placed_rect, leaving the matrices out.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/line_chart.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"

namespace av {
namespace {

// The component if the scope counts it, else null. Everything asks only whether the component
// itself is enabled, so components on inactive objects are taken in.
template <class T>
T* in_scope(const SceneObject& o, UiLayoutScope scope) {
    T* c = o.get_component<T>();
    if (!c) return nullptr;
    return (scope == UiLayoutScope::Live ? c->is_live() : c->enabled()) ? c : nullptr;
}

glm::mat3 translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    // glm matrices are indexed by column, so the third column holds the shift.
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

struct Context {
    float ui = 1.0f;
    UiLayoutScope scope = UiLayoutScope::Live;
    std::vector<UiNode>* out = nullptr;
};

/// Where `r` puts its object inside `parent` (`ui`: screen pixels per
/// reference pixel), moved by the object's local position; before the
/// object's rotation and scale, which turn it about its pivot.
ScreenRectangle placed_rect(const UiRect& r, const Transform& t, const ScreenRectangle& parent, float ui) {
    const glm::vec2 origin{parent.x, parent.y};
    const glm::vec2 size{parent.width, parent.height};
    // Anchors are fractions of the parent and offsets are scaled pixels. With anchors (1, 0),
    // offsets (-220, 20) and (-20, 100) on a 1920 x 1080 parent at ui 1.5, x runs from 1590 to
    // 1890 and y from 30 to 150.
    const glm::vec2 lo = origin + size * r.anchor_min + r.offset_min * ui;
    const glm::vec2 hi = origin + size * r.anchor_max + r.offset_max * ui;
    const glm::vec2 shift = glm::vec2(t.local_position()) * ui;
    return {lo.x + shift.x, lo.y + shift.y, hi.x - lo.x, hi.y - lo.y};
}

/// The screen-aligned box round a node's rectangle as it is drawn.
ScreenRectangle bounds_on_screen(const UiNode& node) {
    // Starts inside out, so the first corner sets both ends. All four corners are needed because a
    // turn can make any of them the outermost.
    glm::vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
        const glm::vec2 p = node.point(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool overlaps(const ScreenRectangle& a, const ScreenRectangle& b) {
    // Strict comparisons: rectangles that merely touch along an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// The part two rectangles share; none where they share no area.
std::optional<ScreenRectangle> intersection(const ScreenRectangle& a, const ScreenRectangle& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    if (!(x1 > x0 && y1 > y0)) return std::nullopt;
    return ScreenRectangle{x0, y0, x1 - x0, y1 - y0};
}

/// `clip`: what the scroll views the object is inside leave of the screen (none: all of it).
void lay_out(SceneObject& o, const ScreenRectangle& parent_rect, const glm::mat3& parent_to_screen,
             const Context& cx, const std::optional<ScreenRectangle>& clip) {
    // Returning here also leaves out the children, which are reached only through this call.
    if (cx.scope == UiLayoutScope::Live && !o.active_in_hierarchy()) return;
    UiNode node;
    node.object = &o;
    node.image = in_scope<Image>(o, cx.scope);
    node.label = in_scope<Label>(o, cx.scope);
    node.slider = in_scope<Slider>(o, cx.scope);
    node.button = in_scope<Button>(o, cx.scope);
    node.screen_texture = in_scope<ScreenTexture>(o, cx.scope);
    node.line_chart = in_scope<LineChart>(o, cx.scope);
    const UiRect* ui_rect = in_scope<UiRect>(o, cx.scope);
    // ScreenTexture is missing from this test because it does not depend on a UiRect; it is let
    // through separately below.
    const bool laid_out = ui_rect && (node.image || node.label || node.slider || node.button || node.line_chart);

    node.rect = parent_rect;
    node.to_screen = parent_to_screen;
    if (ui_rect) {
        const Transform& t = o.transform();
        node.rect = placed_rect(*ui_rect, t, parent_rect, cx.ui);
        const glm::vec2 p{node.rect.x + node.rect.width * ui_rect->pivot.x,
                          node.rect.y + node.rect.height * ui_rect->pivot.y};
        const float angle = glm::radians(t.local_euler().z);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const glm::mat3 rotation(glm::vec3(c, s, 0.0f), glm::vec3(-s, c, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        glm::mat3 scale(1.0f);
        scale[0][0] = t.local_scale().x;
        scale[1][1] = t.local_scale().y;
        // Read from right to left: the pivot moves to the origin, the element is scaled, then
        // turned, then moved back, and last the parent's matrix applies. Scaling before turning
        // keeps the scale along the element's own axes.
        node.to_screen = parent_to_screen * translation(p) * rotation * scale * translation(-p);
    }
    node.clip = clip;
    std::optional<ScreenRectangle> inner_clip = clip;
    if (cx.scope == UiLayoutScope::Live) {
        // Without a UiRect there are no bounds to test, so a grouping object is never dropped here
        // and its children are judged one by one.
        const std::optional<ScreenRectangle> bounds = ui_rect ? std::optional(bounds_on_screen(node)) : std::nullopt;
        // What a scroll view has moved wholly out of its view is not drawn (on a
        // wider screen than its content was laid out for it would show beside it).
        if (clip && bounds && !overlaps(*bounds, *clip)) return;
        if (const ScrollView* view = in_scope<ScrollView>(o, cx.scope)) {
            const ScreenRectangle viewport = bounds ? *bounds : view->rect;
            inner_clip = clip ? intersection(viewport, *clip) : viewport;
            // An empty optional would mean no clipping at all for the children, hence an empty
            // rectangle instead.
            if (!inner_clip) inner_clip = ScreenRectangle{};  // views that do not overlap show nothing
        }
    }
    if (!laid_out) {
        // Only a ScreenTexture, which places itself, is drawn without a UiRect.
        node.image = nullptr;
        node.label = nullptr;
        node.slider = nullptr;
        node.button = nullptr;
        node.line_chart = nullptr;
    }
    if (laid_out || node.screen_texture) {
        // The determinant is the factor by which area grows, so its root is an average scale for
        // lengths. Scales of 2 and 0.5 give 1 and leave the node's scale at cx.ui; abs allows for
        // mirrored elements.
        const float det = node.to_screen[0][0] * node.to_screen[1][1] - node.to_screen[1][0] * node.to_screen[0][1];
        node.scale = cx.ui * std::sqrt(std::abs(det));
        cx.out->push_back(node);
    }
    const ScreenRectangle rect = node.rect;
    const glm::mat3 to_screen = node.to_screen;
    // Children are visited after their parent was appended, which gives the drawing order. They
    // get the new rectangle and matrix even when this object added no node.
    for (SceneObject* child : o.children()) lay_out(*child, rect, to_screen, cx, inner_clip);
}

}  // namespace

float ui_scale(const Screen& screen) {
    if (screen.width <= 0 || screen.height <= 0) return 1.0f;
    // The smaller ratio wins so that both directions fit: 1920 x 1080 gives 1.5, while 1024 x 768
    // gives 0.8 from its width rather than 1.07 from its height.
    return std::min(static_cast<float>(screen.height) / kUiReferenceHeight, static_cast<float>(screen.width) / kUiReferenceWidth);
}

namespace {

// Recurses to the root first, since each rectangle depends on the one above it. Unlike lay_out it
// uses a UiRect whether or not it is enabled or its object active.
ScreenRectangle placed_in(const SceneObject& o, const ScreenRectangle& whole, float ui) {
    const ScreenRectangle parent = o.parent() ? placed_in(*o.parent(), whole, ui) : whole;
    const UiRect* r = o.get_component<UiRect>();
    return r ? placed_rect(*r, o.transform(), parent, ui) : parent;
}

}  // namespace

std::optional<ScreenRectangle> ui_rect_on_screen(const SceneObject& object, const Screen& screen) {
    if (!object.get_component<UiRect>()) return std::nullopt;
    const ScreenRectangle whole{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    return placed_in(object, whole, ui_scale(screen));
}

glm::vec2 UiNode::point(glm::vec2 fraction) const {
    const glm::vec3 p = to_screen * glm::vec3(rect.x + rect.width * fraction.x, rect.y + rect.height * fraction.y, 1.0f);
    return {p.x, p.y};
}

glm::vec2 UiNode::to_local(glm::vec2 screen_point) const {
    const float det = to_screen[0][0] * to_screen[1][1] - to_screen[1][0] * to_screen[0][1];
    // Only a zero or non-finite determinant is refused; a negative one, from mirroring, still has
    // an inverse.
    if (det == 0.0f || !std::isfinite(det)) return {NAN, NAN};  // scaled to nothing: holds no point
    const glm::vec3 p = glm::inverse(to_screen) * glm::vec3(screen_point, 1.0f);
    return {p.x, p.y};
}

void layout_ui(World& world, std::vector<UiNode>& out, UiLayoutScope scope) {
    // The nodes hold raw pointers into the scene, so a list must not be used after its objects or
    // components are destroyed.
    out.clear();
    const Screen& screen = world.screen();
    const ScreenRectangle whole{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    const Context cx{ui_scale(screen), scope, &out};
    for (SceneObject* root : world.roots()) lay_out(*root, whole, glm::mat3(1.0f), cx, std::nullopt);
}

}  // namespace av
