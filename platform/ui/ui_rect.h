#pragma once
// Where a UI element sits on the screen: a rectangle placed relative to its
// parent's rectangle (the whole screen for an element with no UI parent), by
// anchors and pixel offsets.
//
// The lower-left corner is the point `anchor_min` of the parent's rectangle
// (fractions of it, 0..1, from its lower-left corner) moved by `offset_min`;
// the upper-right corner is `anchor_max` moved by `offset_max`. Offsets are
// reference pixels: the UI is laid out for a 1280 x 720 screen and scales
// with the window's height, or with its width where the window is narrower
// than that (ui_scale in ui_layout.h).
// The object's Transform adds to the rectangle: its local position (x, y)
// moves it by reference pixels, its local rotation about z turns it (degrees,
// counter-clockwise) and its local scale (x, y) scales it, both about
// `pivot` (a fraction of the rectangle, default its centre). Children follow.
//
// An Image, Label, Slider or Button is drawn only on an object with a
// UiRect; an object without one passes its parent's rectangle on to its
// children (a grouping object needs none).
//
// Scene file, a 200 × 80 button 20 pixels in from the lower-right corner:
//   {"class": "UiRect", "fields": {"anchor_min": [1, 0], "anchor_max": [1, 0],
//                                  "offset_min": [-220, 20], "offset_max": [-20, 100]}}
// a bar 60 pixels high along the top edge:
//   {"class": "UiRect", "fields": {"anchor_min": [0, 1], "offset_min": [0, -60]}}
// a gauge needle turning about its lower end:
//   {"class": "UiRect", "fields": {"anchor_min": [0.5, 0.5], "anchor_max": [0.5, 0.5],
//                                  "offset_min": [-6, 0], "offset_max": [6, 90], "pivot": [0.5, 0]}}

#include <glm/vec2.hpp>

#include "platform/core/registry.h"

namespace av {

class UiRect : public Component {
public:
    glm::vec2 anchor_min{0.0f, 0.0f};
    glm::vec2 anchor_max{1.0f, 1.0f};
    /// Reference pixels.
    glm::vec2 offset_min{0.0f, 0.0f};
    glm::vec2 offset_max{0.0f, 0.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    static void bind(Binder<UiRect>& b);
};

}  // namespace av
