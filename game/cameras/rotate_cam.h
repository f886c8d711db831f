#pragma once
// Turns a camera into one of four preset views by playing clips on the camera
// object's animation player: a swipe anywhere on the screen asks for left, up
// or right, screen controls for any of the four. The camera is neutral or in
// exactly one rotated view; going between two rotated views plays the current
// clip backwards, then the new one forwards. Requests during a change are
// ignored.
//
// The four flags are the state: all true is neutral, all false a change in
// progress, one false the rotated view of that direction.

#include <glm/vec2.hpp>

#include "platform/anim/animation_player.h"
#include "platform/core/registry.h"

class rotate_cam : public av::Component {
public:
    av::Ref<av::SceneObject> camera_obj;  // holds the clips "camera_rot_left", "_up", "_right", "_down"
    av::Ref<av::AnimationPlayer> anim;    // taken from camera_obj on the first frame
    glm::vec2 posF{0.0f};                 // where the last touch began, screen pixels
    glm::vec2 posL{0.0f};                 // last known position of the touch
    bool left = true;                     // the left view may be requested now
    bool right = true;
    bool up = true;
    bool down = true;

    void on_first_frame() override;
    /// Swipe detection over every touch of the screen.
    void on_frame() override;

    // Requests for a view.
    void call_left();
    void call_up();
    void call_right();
    void call_down();

    // Forward timed calls: clear the flags and play the direction's clip forwards.
    void left_anim();
    void up_anim();
    void right_anim();
    void down_anim();

    // Rotated-state timed calls: the direction's flag false, the other three true.
    void set_true_other_l();
    void set_true_other_u();
    void set_true_other_r();
    void set_true_other_d();

    /// Clears all four flags: the panel then accepts no request.
    void set_false();
    /// Sets the clip of each direction given as true back to forward speed.
    void resetAll_anim(bool l, bool r, bool u, bool d);

    // Play the direction's clip backwards from its end.
    void reverse_left();
    void reverse_right();
    void reverse_up();
    void reverse_down();

    static void bind(av::Binder<rotate_cam>& b);

private:
    bool all_available() const { return left && right && up && down; }
    void play_forward(const char* clip);
    void play_backward(const char* clip);
    void set_speed(const char* clip, float speed);
};
