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
// itself in screen pixels and needs no UiRect. Inside a live ScrollView with
// a UiRect, what lies wholly outside the view's rectangle is left out (not
// drawn, not pressed), with everything under it.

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
    bool contains(glm::vec2 screen_point) const { return rect.contains(to_local(screen_point)); }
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
