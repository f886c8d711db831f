/*
 * Turns mouse, touch, keyboard and controller input from SDL into the game's touches, axes and
 * button presses. handle gathers events as they arrive; before_frame then hands them on once per
 * frame, moving the virtual stick, offering the touches to the filter, working the throttle and
 * key-bound buttons, and routing the touches to the UI. end_of_frame notes whether the game
 * captures keys, which governs the key events that follow. binding_keys_, binding_held_ and
 * held_buttons_ run parallel to bindings_ and must keep its length and order.
 */
#include "platform/window/desktop_input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>

#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_texture.h"
#include "platform/ui/slider.h"
#include "platform/window/window.h"

namespace av {
namespace {

constexpr float kStickDeadZone = 0.2f;
constexpr float kStickSpeed = 7.0f;  // how fast the keys' virtual stick moves (full range per second)

// Sticks give about -1 to 1, triggers 0 to 1, and a missing controller 0, so callers need no check
// of their own.
float controller_axis(SDL_GameController* c, SDL_GameControllerAxis axis) {
    return c ? static_cast<float>(SDL_GameControllerGetAxis(c, axis)) / 32767.0f : 0.0f;
}

// Stops at the target instead of overshooting: from 0.95 towards 1 with a step of 0.1 gives 1.
float approach(float from, float to, float step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

}  // namespace

DesktopInput::DesktopInput(Window& window, DesktopControls controls) : window_(window), controls_(std::move(controls)) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no controllers then; keys and mouse still work
    // Opens the first device SDL knows as a game controller; the others are passed over.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
}

DesktopInput::~DesktopInput() {
    // The controller has to be closed while its subsystem is still running.
    if (controller_) SDL_GameControllerClose(controller_);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// An id keeps its number until the finger lifts or everything is released, so a finger's press,
// moves and release reach touches_ under one number.
int DesktopInput::finger_for(SDL_FingerID id) {
    if (const auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    int n = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == n; })) ++n;
    if (n == kStickFinger) ++n;
    fingers_[id] = n;
    return n;
}

void DesktopInput::release_everything() {
    touches_.cancel_all();
    fingers_.clear();
    std::fill(binding_held_.begin(), binding_held_.end(), false);
    // cancel_all has ended the stick's touch as well; with the flag cleared, update_stick presses
    // afresh if the stick is still deflected.
    stick_finger_down_ = false;
    for (std::size_t i = 0; i < held_buttons_.size(); ++i) {
        // Only queued here, because the buttons are worked in before_frame.
        if (held_buttons_[i]) key_events_.push_back({i, false});
    }
}

void DesktopInput::set_key_bindings(std::vector<KeyBinding> bindings) {
    // Setting the same list again must not let go of keys that are being held.
    if (bindings == bindings_) return;
    // Has to come before the list is replaced, as it looks up the held buttons' objects in the old
    // bindings.
    let_go_key_buttons();
    bindings_ = std::move(bindings);
    binding_keys_.clear();
    for (const KeyBinding& b : bindings_) {
        // A key that cannot be bound still gets an entry, SDLK_UNKNOWN, which keeps the indices
        // aligned and which key_went skips.
        binding_keys_.push_back(is_bindable_key(b.key) ? SDL_GetKeyFromName(b.key.c_str()) : SDLK_UNKNOWN);
    }
    binding_held_.assign(bindings_.size(), false);
    held_buttons_.assign(bindings_.size(), {});
}

void DesktopInput::key_went(SDL_Keycode key, bool down) {
    // Escape and the back key end here, so they neither work a binding nor show up as the pressed
    // key.
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        if (down) back_ = true;
        return;
    }
    // The first key since the last frame is kept; later ones do not replace it.
    if (down && key_pressed_.empty()) key_pressed_ = SDL_GetKeyName(key);
    // A key the game captures works nothing; one held from before still goes up.
    if (down && capturing_) return;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (binding_keys_[i] != key || key == SDLK_UNKNOWN) continue;
        if (bindings_[i].control == KeyControl::FullScreen) {
            if (down) window_.toggle_fullscreen();
        } else if (bindings_[i].control == KeyControl::Button) {
            // A key that went down during capture was never marked as held, so its release queues
            // nothing.
            if (down || binding_held_[i]) key_events_.push_back({i, down});
        }
        binding_held_[i] = down;
    }
}

// Several keys may share a control; it stays held until the last of them is up.
bool DesktopInput::holds(KeyControl control) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (binding_held_[i] && bindings_[i].control == control) return true;
    }
    return false;
}

void DesktopInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. The finger events
            // below handle those, so taking them here would press twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                touches_.press(kMouseFinger, window_.to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK)) {
                touches_.move(kMouseFinger, window_.to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                touches_.release(kMouseFinger, window_.to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::ivec2 size = window_.drawable_size();
            // SDL gives finger positions as fractions from the top left, while the UI counts from
            // the bottom: 0.25 on a screen 1000 high becomes 750.
            const glm::vec2 p{e.tfinger.x * static_cast<float>(size.x), (1.0f - e.tfinger.y) * static_cast<float>(size.y)};
            const int finger = finger_for(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) touches_.press(finger, p);
            if (e.type == SDL_FINGERMOTION) touches_.move(finger, p);
            if (e.type == SDL_FINGERUP) {
                touches_.release(finger, p);
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat would otherwise toggle full screen over and over and queue further
            // presses while a key is held.
            if (down && e.key.repeat) break;
            key_went(e.key.keysym.sym, down);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In this event, which is a device index, as the open call expects; in the removal
            // event it is an instance id, hence the comparison there.
            if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) back_ = true;
            break;
        case SDL_WINDOWEVENT:
            // Keys and buttons lifted while the window had no focus are never reported.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_everything();
            break;
        default:
            break;
    }
}

void DesktopInput::set_stick_tuning(float sensitivity, bool invert_pitch) {
    // NaN would pass through clamp unchanged, so it is replaced first.
    sensitivity_ = std::isnan(sensitivity) ? 1.0f : std::clamp(sensitivity, 0.25f, 2.0f);
    invert_pitch_ = invert_pitch;
}

glm::vec2 DesktopInput::stick_target() const {
    glm::vec2 target = raw_stick_target() * sensitivity_;
    if (invert_pitch_) target.y = -target.y;
    // Clamped after scaling: a raw 0.6 at sensitivity 2 makes 1.2 and is cut to 1, while at 0.5 a
    // full deflection reaches only 0.5.
    return glm::clamp(target, glm::vec2(-1.0f), glm::vec2(1.0f));
}

glm::vec2 DesktopInput::raw_stick_target() const {
    const auto held = [this](KeyControl c) { return holds(c) ? 1.0f : 0.0f; };
    const glm::vec2 keys{held(KeyControl::StickRight) - held(KeyControl::StickLeft),
                         held(KeyControl::StickUp) - held(KeyControl::StickDown)};
    // SDL's vertical axis grows downwards, so it is negated to make up positive.
    const glm::vec2 pad{controller_axis(controller_, SDL_CONTROLLER_AXIS_LEFTX),
                        -controller_axis(controller_, SDL_CONTROLLER_AXIS_LEFTY)};
    const float length = std::hypot(pad.x, pad.y);
    if (length > kStickDeadZone) {
        // Rescaled so that the output starts from 0 at the dead zone's edge instead of jumping: a
        // length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The direction is kept.
        const glm::vec2 scaled = pad / length * std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
        // The stronger of controller and keys wins; they are not added.
        if (std::hypot(scaled.x, scaled.y) > std::hypot(keys.x, keys.y)) return scaled;
    }
    return keys;
}

void DesktopInput::update_stick(World& world, float dt) {
    const glm::vec2 target = stick_target();
    stick_.x = approach(stick_.x, target.x, kStickSpeed * dt);
    stick_.y = approach(stick_.y, target.y, kStickSpeed * dt);
    world.input().set_axis("Horizontal", stick_.x);
    world.input().set_axis("Vertical", stick_.y);

    // Counts the way back too: after the keys are let go the finger stays down until the stick has
    // eased to within 0.01 of rest.
    const bool active = target != glm::vec2(0.0f) || std::abs(stick_.x) > 0.01f || std::abs(stick_.y) > 0.01f;
    if (!active) {
        if (stick_finger_down_) touches_.release(kStickFinger, stick_rest_);
        stick_finger_down_ = false;
        return;
    }
    if (!stick_finger_down_) {
        // Down at the stick's rest point, taken from its graphic at rest.
        const ClassInfo* info = ClassRegistry::instance().find(controls_.stick_class);
        Component* stick = info ? world.find_live(*info) : nullptr;
        const ScreenTexture* graphic = stick ? stick->object().get_component<ScreenTexture>() : nullptr;
        // No finger goes down without a live graphic, but the axes are already set, and the search
        // is repeated next frame while the stick is active.
        if (!graphic || !graphic->is_live()) return;
        const ScreenRectangle& r = graphic->rect;
        stick_travel_ = {r.width * 0.5f, r.height * 0.5f};
        // The travel is half the graphic's size unless the stick's class has the named field and
        // it holds two numbers.
        if (const FieldInfo* travel = info->find_field(controls_.stick_travel_field)) {
            const Json v = travel->get(stick);
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
                stick_travel_ = {v[0].get<float>(), v[1].get<float>()};
            }
        }
        stick_rest_ = glm::vec2(r.x, r.y) + stick_travel_;
        touches_.press(kStickFinger, stick_rest_);
        stick_finger_down_ = true;
        // This frame carries only the press at rest; the moves start with the next one.
        return;
    }
    touches_.move(kStickFinger, stick_rest_ + stick_ * stick_travel_);
}

void DesktopInput::update_throttle(World& world, float dt) {
    float rate = (holds(KeyControl::ThrottleUp) ? 1.0f : 0.0f) - (holds(KeyControl::ThrottleDown) ? 1.0f : 0.0f);
    // Keys and triggers add up, and the clamp below keeps both together from exceeding full speed.
    rate += controller_axis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) -
            controller_axis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    if (std::abs(rate) < 0.05f || controls_.throttle_object.empty()) return;
    SceneObject* holder = world.find(controls_.throttle_object);
    Slider* slider = holder ? holder->get_component_in_children<Slider>() : nullptr;
    if (!slider || !slider->is_live()) return;
    const float span = slider->high() - slider->low();
    // At full rate the slider crosses its range in throttle_seconds: with a span of 1, 2 seconds
    // and a dt of 0.02 it moves 0.01. Starting from the clamped value() means that holding on at
    // an end builds up no excess to undo.
    slider->set_value(slider->value() + std::clamp(rate, -1.0f, 1.0f) * span * dt / controls_.throttle_seconds);
    tell(ControlPress::Kind::SliderValue, controls_.throttle_object, slider->value());
}

void DesktopInput::tell(ControlPress::Kind kind, const std::string& object, float value) {
    if (press_listener_) press_listener_({kind, object, value});
}

// Works through the queue in order, so a key pressed and released between two frames still gives
// its button both the down and the up.
void DesktopInput::press_key_buttons(World& world) {
    for (const KeyEvent& e : key_events_) {
        Ref<Button>& held = held_buttons_[e.binding];
        if (e.down) {
            if (held) continue;
            SceneObject* o = world.find(bindings_[e.binding].object);
            Button* button = o ? o->get_component_in_children<Button>() : nullptr;
            if (!button || !button->is_live()) continue;
            // Remembering the button itself sends the release to the one that was pressed, even if
            // the name would find another by then.
            held.reset(button);
            tell(ControlPress::Kind::ButtonDown, bindings_[e.binding].object);
            button->pointer_down();
        } else if (Button* button = held.get()) {
            held.reset();
            tell(ControlPress::Kind::ButtonUp, bindings_[e.binding].object);
            button->pointer_up();
            button->click();
        }
    }
    key_events_.clear();
}

// Ends held presses with pointer_up but no click, and drops queued events so that none acts later
// on.
void DesktopInput::let_go_key_buttons() {
    for (std::size_t i = 0; i < held_buttons_.size(); ++i) {
        if (Button* button = held_buttons_[i].get()) {
            tell(ControlPress::Kind::ButtonLetGo, bindings_[i].object);
            button->pointer_up();
        }
        held_buttons_[i].reset();
    }
    key_events_.clear();
}

void DesktopInput::before_frame(World& world) {
    const float dt = world.unscaled_dt();
    // Runs before next_frame so that the stick finger's press or move is among this frame's
    // touches.
    update_stick(world, dt);
    std::vector<Touch> touches = touches_.next_frame();
    bool back = std::exchange(back_, false);
    // When the filter returns true, the game sees a centred stick, the throttle stays put and held
    // key buttons are let go without a click.
    if (filter_ && filter_(world, touches, back)) {
        world.input().set_axis("Horizontal", 0.0f);
        world.input().set_axis("Vertical", 0.0f);
        let_go_key_buttons();
    } else {
        update_throttle(world, dt);
        press_key_buttons(world);
    }
    world.input().clear_frame_events();
    world.input().set_touches(touches);
    world.input().set_back_pressed(back);
    // exchange empties the stored name, which lets key_went record the first key of the next
    // frame.
    world.input().set_key_pressed(std::exchange(key_pressed_, {}));
    router_.route(world, touches);
}

void DesktopInput::end_of_frame(World& world) { capturing_ = world.input().keys_captured(); }

}  // namespace av
