#pragma once
// The on-screen stick. Its handle graphic sits in the lower right of the
// screen and follows the finger latched to it within a square around its rest
// position; the displacement, with dead zone and shaping, is published as the
// class-wide `position` (x right, y up, each −1..1) that the flight
// controller, the cockpit yoke and the starting mover read. A finger steers
// one joystick at a time: latching it to one frees it from the others.
//
// In touch-pad mode the handle does not move and the output stays (0, 0); a
// latch only raises the handle's opacity to `touchPadPressed`, a reset lowers
// it to `touchPadReleased`.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/ui/screen_texture.h"

class Aircraft_Handle : public av::Component {
public:
    /// The range of the handle rectangle's lower-left corner, in screen pixels.
    struct Boundary {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };

    // Class-wide.
    static inline glm::vec2 position{0.0f};  // the published stick position
    static inline std::vector<av::Ref<Aircraft_Handle>> joysticks;  // joysticks sharing fingers; entries of an unloaded scene read as empty
    static inline bool enumeratedJoysticks = false;  // `joysticks` has been gathered

    // Fields in declaration order.
    bool touchPad = false;
    float touchPadPressed = 0.15f;    // handle opacity while latched, touch-pad mode
    float touchPadReleased = 0.025f;  // handle opacity when free, touch-pad mode
    av::ScreenRectangle touchZone;    // touch area of touch-pad mode
    float maximumOffset = 0.5f;       // travel from rest, as a fraction of the handle's size, each way
    glm::vec2 deadZone{0.0f};
    bool normalize = false;
    bool roundVertical = false;
    bool roundHorizontal = false;
    float roundThreshold = 0.5f;
    std::int32_t lastFingerId = -1;  // −1: no finger latched
    av::Ref<av::ScreenTexture> gui;  // the handle graphic on this object
    av::ScreenRectangle defaultRect;  // the handle's rest rectangle
    Boundary guiBoundary;
    glm::vec2 guiTouchOffset{0.0f};  // touch point to handle corner; also the travel per unit of output
    glm::vec2 guiCenter{0.0f};
    std::optional<av::ImageResource> joy_Texture;

    /// The handle's rest rectangle on `screen`, in screen pixels: a square in
    /// the lower right, sized by the screen's width.
    static av::ScreenRectangle rest_rect(const av::Screen& screen);

    void on_first_frame() override;
    void on_frame() override;

    /// Frees the joystick: handle at rest showing `joy_Texture`, no finger, `position` (0, 0).
    void reset();

    /// Dead zone and shaping of one output axis (`round`: round it to −1, 0 or 1
    /// after normalising). A dead zone of 1 or more with `normalize` gives 0.
    float shape_axis(float axis, float zone, bool round) const;

    static void bind(av::Binder<Aircraft_Handle>& b);

private:
    void latch(const av::Touch& touch);
};
