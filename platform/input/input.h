#pragma once
// What the player does this frame: touches, the back key, a key of the
// keyboard, the virtual axes and the device acceleration. A source (the
// window's events, a scenario, a test) fills one frame's state before the
// frame runs.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace av {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger. Positions are in pixels with the origin at the lower-left corner.
struct Touch {
    int finger_id = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    /// The back key (Escape, the device's back button) went down this frame.
    bool back_pressed() const { return back_pressed_; }
    /// The name of the first key that went down this frame (see key_binding.h),
    /// "" for none. Escape gives the back key instead.
    const std::string& key_pressed() const { return key_pressed_; }
    /// Asks that keys going down before the next frame work no control and
    /// show only in key_pressed (the settings screen waiting for a new key).
    /// It holds for one frame: ask again in every frame that still waits.
    void capture_keys() { keys_captured_ = true; }
    bool keys_captured() const { return keys_captured_; }
    /// A virtual axis in −1..1 ("Horizontal", "Vertical"); unknown axes read 0.
    float axis(std::string_view name) const;
    /// Every axis set so far, by name.
    const std::unordered_map<std::string, float>& axes() const { return axes_; }
    /// Device acceleration in g (x right, y up, z out of the screen); (0, 0, −1) lying flat.
    const glm::vec3& acceleration() const { return acceleration_; }

    // Filled by the input source before each frame.
    void set_touches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void set_back_pressed(bool pressed) { back_pressed_ = pressed; }
    void set_key_pressed(std::string name) { key_pressed_ = std::move(name); }
    void set_axis(std::string name, float value) { axes_[std::move(name)] = value; }
    void set_acceleration(const glm::vec3& a) { acceleration_ = a; }
    /// Ends a frame: the back key, the key, the touches and the capture of keys are one frame's.
    void clear_frame_events();

private:
    std::vector<Touch> touches_;
    bool back_pressed_ = false;
    std::string key_pressed_;
    bool keys_captured_ = false;
    std::unordered_map<std::string, float> axes_;
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
};

/// The screen (window) size in pixels.
struct Screen {
    int width = 1280;
    int height = 720;
};

}  // namespace av
