#pragma once
// The UI laid out for one frame, in drawing order: scene order, parents
// before their children. Later nodes are drawn over earlier ones and take
// pointer presses first. The renderer draws from the layout, the pointer
// router hit-tests against it.
//
// An Image, Label, Slider or Button is laid out (drawn, pressable) only on an
// object with a live UiRect (see ui_rect.h; `{"class": "UiRect"}` alone fills
// the parent). An object without one passes its parent's rectangle on to its
// children unchanged, transform and all, so grouping objects need none and a
// 3D object's pose never leaks into the UI below it. A ScreenTexture places
// itself in screen pixels and needs no UiRect.
//
// A live ScrollView clips what is under it to its view (where its UiRect puts
// it, else its `rect`): it is drawn and pressed only inside, and inside every
// view it lies in (nested views clip to the overlap of their views; an
// element's clip is UiNode::clip). An element with a UiRect wholly outside
// its clip is left out (not drawn, not pressed) with everything under it,
// which a scroll view's content is taken to hold within it. A turned view
// clips to the screen-aligned box round it. What the scene may come to draw
// (UiLayoutScope::Everything) is not clipped.

#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "platform/ui/screen_texture.h"

namespace av {

class Button;
class Image;
class Label;
class LineChart;
class SceneObject;
class Slider;
class World;

/// The screen the UI is laid out for; offsets and font sizes scale with the real one.
inline constexpr float kUiReferenceWidth = 1280.0f;
inline constexpr float kUiReferenceHeight = 720.0f;

/// Screen pixels per reference pixel: by the screen's height, or by its width
/// where it is narrower than the reference (4:3, 16:10), so that a layout
/// made for 1280 x 720 fits across.
float ui_scale(const Screen& screen);

struct UiNode {
    SceneObject* object = nullptr;
    /// The rectangle in screen pixels, before the rotations and scales of the
    /// element and its parents (which to_screen applies).
    ScreenRectangle rect;
    /// Maps the rectangle's plane onto the screen.
    glm::mat3 to_screen{1.0f};
    /// Screen pixels per reference pixel here: the window's scale times the transforms' scales.
    float scale = 1.0f;
    /// The part of the screen the node is drawn and pressed in, in screen
    /// pixels (its scroll views' overlap); none: all of it.
    std::optional<ScreenRectangle> clip;
    // The object's live UI components; null where it has none.
    Image* image = nullptr;
    Label* label = nullptr;
    Slider* slider = nullptr;
    Button* button = nullptr;
    ScreenTexture* screen_texture = nullptr;
    LineChart* line_chart = nullptr;

    /// A point of the rectangle given as fractions of it ((0, 0) lower left), on the screen.
    glm::vec2 point(glm::vec2 fraction) const;
    /// A screen point in the rectangle's plane.
    glm::vec2 to_local(glm::vec2 screen_point) const;
    /// Whether a press there lands on the node: in its rectangle and in its clip.
    bool contains(glm::vec2 screen_point) const {
        return (!clip || clip->contains(screen_point)) && rect.contains(to_local(screen_point));
    }
};

/// Which objects a layout takes in.
enum class UiLayoutScope {
    Live,      // active objects' live components: what is drawn and pressed this frame
    Everything // every object's enabled components, active or not: what the scene may come to draw
};

/// Where an object's UiRect puts it on `screen`, by the anchors, offsets
/// and local positions of it and its ancestors (their rotations and scales
/// left out); none when the object has no UiRect.
std::optional<ScreenRectangle> ui_rect_on_screen(const SceneObject& object, const Screen& screen);

/// Lays out the UI of the world's objects into `out` (which is cleared first).
void layout_ui(World& world, std::vector<UiNode>& out, UiLayoutScope scope = UiLayoutScope::Live);

}  // namespace av
