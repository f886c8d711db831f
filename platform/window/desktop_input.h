#pragma once
// Desktop input mapped onto the touch controls, so the game sees what it
// would see on a phone:
//   - SDL finger events are touches (fingers 1, 2, …); the left mouse button
//     is finger 0 (press = Began, drag = Moved, held still = Stationary,
//     release = Ended);
//   - Escape, the Android back key and a controller's B / Back button are the back key;
//   - arrow keys or W/A/S/D, and a game controller's left stick, hold a
//     virtual finger on the on-screen stick and set the "Horizontal" and
//     "Vertical" axes;
//   - Page Up / Page Down and the controller's right / left triggers move
//     the throttle slider;
//   - further keys press named buttons (pointer_down on the key going down,
//     pointer_up and click on it coming up).
// Every touch is routed to the UI (buttons, sliders) as well, see ui_pointer.h.
// Which classes and objects are the stick and the throttle is the game's to
// say (DesktopControls); this layer knows them only by name.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include <SDL2/SDL.h>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/control_press.h"
#include "platform/ui/ui_pointer.h"
#include "platform/window/touch_tracker.h"

namespace av {

class Button;
class Window;

struct DesktopControls {
    /// The component class of the on-screen stick; its object's ScreenTexture
    /// rectangle is where the virtual finger goes down.
    std::string stick_class;
    /// A 2-vector field of that class: how far (pixels) the finger must move
    /// from rest for a full deflection, and where rest is above the
    /// rectangle's lower-left corner. Without it: half the rectangle, from its centre.
    std::string stick_travel_field;
    /// The object named so holds the throttle Slider (on it or below it).
    std::string throttle_object;
    /// Seconds for the keys or triggers to move the throttle across its whole range.
    float throttle_seconds = 1.5f;
    /// A key pressing the Button of the object named so (on it or below it).
    struct KeyButton {
        SDL_Keycode key;
        std::string object;
    };
    std::vector<KeyButton> key_buttons;
};

class DesktopInput : public WorldSystem {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kStickFinger = 100;

    DesktopInput(const Window& window, DesktopControls controls);
    ~DesktopInput() override;

    /// Takes one SDL event (the window's own events go to Window::handle first).
    void handle(const SDL_Event& event);
    /// Fills the frame's input and routes the touches to the UI.
    void before_frame(World& world) override;

    /// Sees each frame's touches and back key first and may keep some of them
    /// from the game (the ads on screen take theirs). True: it takes the
    /// controls this frame (a full-screen ad), so the keys' stick, throttle and
    /// buttons do nothing under it and held key buttons are let go unclicked.
    /// How far the keys' and controller's stick deflects (1: as pressed; clamped to 0.25..2,
    /// full deflection at most) and whether its pitch is turned round.
    void set_stick_tuning(float sensitivity, bool invert_pitch);

    using Filter = std::function<bool(World&, std::vector<Touch>& touches, bool& back_pressed)>;
    void set_filter(Filter filter) { filter_ = std::move(filter); }

    /// Told each control the keys, triggers or controller work, as they work
    /// it (in before_frame): what a flight recording keeps beside the touches.
    using PressListener = std::function<void(const ControlPress&)>;
    void set_press_listener(PressListener listener) { press_listener_ = std::move(listener); }

private:
    glm::vec2 stick_target() const;
    glm::vec2 raw_stick_target() const;  // before the tuning
    void update_stick(World& world, float dt);
    void update_throttle(World& world, float dt);
    void press_key_buttons(World& world);
    void let_go_key_buttons();
    int finger_for(SDL_FingerID id);
    void release_everything();
    void tell(ControlPress::Kind kind, const std::string& object, float value = 0.0f);

    const Window& window_;
    DesktopControls controls_;
    Filter filter_;
    PressListener press_listener_;
    TouchTracker touches_;
    UiPointerRouter router_;
    std::unordered_map<SDL_FingerID, int> fingers_;
    bool back_ = false;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool throttle_up_ = false, throttle_down_ = false;
    SDL_GameController* controller_ = nullptr;
    float sensitivity_ = 1.0f;
    bool invert_pitch_ = false;
    glm::vec2 stick_{0.0f};  // the smoothed virtual stick, −1..1 per axis
    bool stick_finger_down_ = false;
    glm::vec2 stick_rest_{0.0f};
    glm::vec2 stick_travel_{0.0f};
    struct KeyEvent {
        std::size_t binding;
        bool down;
    };
    std::vector<KeyEvent> key_events_;
    std::vector<Ref<Button>> held_buttons_;  // per key binding
};

}  // namespace av
