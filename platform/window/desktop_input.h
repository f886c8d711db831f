#pragma once
// Desktop input mapped onto the touch controls, so the game sees what it
// would see on a phone:
//   - SDL finger events are touches (fingers 1, 2, …); the left mouse button
//     is finger 0 (press = Began, drag = Moved, held still = Stationary,
//     release = Ended);
//   - Escape, the Android back key and a controller's B / Back button are the
//     back key, always, whatever the key bindings say;
//   - bound keys (set_key_bindings, platform/input/key_binding.h) hold a
//     virtual finger on the on-screen stick and set the "Horizontal" and
//     "Vertical" axes, move the throttle slider, press named buttons
//     (pointer_down on the key going down, pointer_up and click on it coming
//     up) or switch the window to full screen and back;
//   - a game controller's left stick works the stick, its right / left
//     triggers the throttle;
//   - the first key down of a frame is the input's key_pressed; while the
//     game captures keys (Input::capture_keys) a key going down works nothing else.
// Every touch is routed to the UI (buttons, sliders) as well, see ui_pointer.h.
// Which classes and objects are the stick and the throttle is the game's to
// say (DesktopControls, KeyBinding); this layer knows them only by name.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include <SDL2/SDL.h>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/control_press.h"
#include "platform/input/key_binding.h"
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
};

class DesktopInput : public WorldSystem {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kStickFinger = 100;

    /// No key is bound until set_key_bindings.
    DesktopInput(Window& window, DesktopControls controls);
    ~DesktopInput() override;

    /// Takes one SDL event (the window's own events go to Window::handle first).
    void handle(const SDL_Event& event);
    /// Fills the frame's input and routes the touches to the UI.
    void before_frame(World& world) override;
    /// Takes the game's wish to capture the keys that come before the next frame.
    void end_of_frame(World& world) override;

    /// Replaces the key bindings (a name that is no key binds nothing). Keys
    /// held go up as if released without a click. The same bindings again change nothing.
    void set_key_bindings(std::vector<KeyBinding> bindings);

    /// How far the keys' and controller's stick deflects (1: as pressed; clamped to 0.25..2,
    /// full deflection at most) and whether its pitch is turned round.
    void set_stick_tuning(float sensitivity, bool invert_pitch);

    /// Sees each frame's touches and back key first and may keep some of them
    /// from the game (the ads on screen take theirs). True: it takes the
    /// controls this frame (a full-screen ad), so the keys' stick, throttle and
    /// buttons do nothing under it and held key buttons are let go unclicked.
    using Filter = std::function<bool(World&, std::vector<Touch>& touches, bool& back_pressed)>;
    void set_filter(Filter filter) { filter_ = std::move(filter); }

    /// Told each control the keys, triggers or controller work, as they work
    /// it (in before_frame): what a flight recording keeps beside the touches.
    using PressListener = std::function<void(const ControlPress&)>;
    void set_press_listener(PressListener listener) { press_listener_ = std::move(listener); }

private:
    glm::vec2 stick_target() const;
    glm::vec2 raw_stick_target() const;  // before the tuning
    bool holds(KeyControl control) const;  // a key bound to it is down
    void key_went(SDL_Keycode key, bool down);
    void update_stick(World& world, float dt);
    void update_throttle(World& world, float dt);
    void press_key_buttons(World& world);
    void let_go_key_buttons();
    int finger_for(SDL_FingerID id);
    void release_everything();
    void tell(ControlPress::Kind kind, const std::string& object, float value = 0.0f);

    Window& window_;
    DesktopControls controls_;
    Filter filter_;
    PressListener press_listener_;
    TouchTracker touches_;
    UiPointerRouter router_;
    std::unordered_map<SDL_FingerID, int> fingers_;
    bool back_ = false;
    std::string key_pressed_;  // the first key down since the last frame
    bool capturing_ = false;   // the game captures the keys until the next frame
    std::vector<KeyBinding> bindings_;
    std::vector<SDL_Keycode> binding_keys_;  // per binding
    std::vector<bool> binding_held_;         // per binding: its key is down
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
    std::vector<Ref<Button>> held_buttons_;  // per binding
};

}  // namespace av
