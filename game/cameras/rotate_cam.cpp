/*
 * Picks one of four camera views from swipes or direct calls and reaches it through animation
 * clips and timed calls. on_frame turns a finished touch into call_left, call_up or call_right.
 * Each request reads the four flags to learn the current view, clears them to lock out further
 * requests and starts a clip. Between two views, a timed call starts the new clip once the
 * reversed one has had time to end; a last timed call then opens the other three views. The flags
 * follow these timers, not the player, so the delays must outlast the clips.
 */
#include "game/cameras/rotate_cam.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace {

constexpr const char* kLeftClip = "camera_rot_left";
constexpr const char* kUpClip = "camera_rot_up";
constexpr const char* kRightClip = "camera_rot_right";
constexpr const char* kDownClip = "camera_rot_down";

// From neutral a view is reached in one clip; between two views the current
// clip runs back first. The timings assume clips of at most 2.5 s.
constexpr float kFromNeutral = 2.51f;
constexpr float kForwardAfterReverse = 2.5f;
// Counted from the request: the new clip starts at 2.5 s and may run until 5.0 s, so the flags
// change 0.1 s after its end.
constexpr float kBetweenViews = 5.1f;

// A swipe counts once the finger travelled more than this many pixels.
constexpr float kSwipe = 80.0f;

}  // namespace

// Without a camera object `anim` stays null: the play and speed helpers then do nothing, while the
// flags and timers run as usual.
void rotate_cam::on_first_frame() { anim.reset(camera_obj ? camera_obj->get_component<av::AnimationPlayer>() : nullptr); }

void rotate_cam::on_frame() {
    for (const av::Touch& touch : world().input().touches()) {
        switch (touch.phase) {
            case av::TouchPhase::Began:
                posF = touch.position;
                // Both ends start at the same point, so a tap without a move gives zero travel
                // instead of a distance from the previous touch.
                posL = touch.position;
                break;
            case av::TouchPhase::Moved:
                posL = touch.position;
                break;
            case av::TouchPhase::Ended: {
                // The end event's own position is not used: posL is where the finger last moved.
                const float dx = posF.x - posL.x;
                // dx is positive for travel to the left: from x 300 to 180 it is 120, the left
                // view; from 300 to 330 it is -30, the up view; from 300 to 420 it is -120, which
                // leads on to the height test.
                if (dx > kSwipe) {
                    call_left();
                } else if (dx > -kSwipe) {
                    call_up();  // a short or no horizontal travel, a plain tap included
                } else if (posF.y - posL.y > -kSwipe) {
                    call_right();  // to the right without also rising by a swipe's length
                }
                break;
            }
            case av::TouchPhase::Stationary:
            // A cancelled touch asks for no view, however far it travelled.
            case av::TouchPhase::Canceled:
                break;
        }
    }
}

void rotate_cam::call_left() {
    // The flag is false both during a change and when left is already the view, so either way the
    // request is dropped.
    if (!left) return;
    // Nothing in this class sets all four flags to true again, so this branch serves the first
    // change; later ones start from a rotated view.
    if (all_available()) {
        resetAll_anim(true, true, true, true);
        set_false();
        play_forward(kLeftClip);
        invoke("set_true_other_l", kFromNeutral);
        return;
    }
    // The one false flag tells which view to leave, so it must be read before set_false clears it.
    if (!up) {
        reverse_up();
    } else if (!right) {
        reverse_right();
    } else if (!down) {
        reverse_down();
    }
    set_false();
    // An earlier reversal may have left this clip at speed -1, so it is set back before left_anim
    // plays it. The clip now running backwards is left out, as it must keep -1.
    resetAll_anim(true, false, false, false);
    invoke("left_anim", kForwardAfterReverse);
    invoke("set_true_other_l", kBetweenViews);
}

// Takes the same steps as call_left. From the left view, for example, the left clip runs back at
// once, up_anim follows at 2.5 s and set_true_other_u at 5.1 s.
void rotate_cam::call_up() {
    if (!up) return;
    if (all_available()) {
        resetAll_anim(true, true, true, true);
        set_false();
        play_forward(kUpClip);
        invoke("set_true_other_u", kFromNeutral);
        return;
    }
    if (!left) {
        reverse_left();
    } else if (!right) {
        reverse_right();
    } else if (!down) {
        reverse_down();
    }
    set_false();
    resetAll_anim(false, false, true, false);
    invoke("up_anim", kForwardAfterReverse);
    invoke("set_true_other_u", kBetweenViews);
}

void rotate_cam::call_right() {
    if (!right) return;
    if (all_available()) {
        resetAll_anim(true, true, true, true);
        set_false();
        play_forward(kRightClip);
        invoke("set_true_other_r", kFromNeutral);
        return;
    }
    if (!left) {
        reverse_left();
    } else if (!up) {
        reverse_up();
    } else if (!down) {
        reverse_down();
    }
    set_false();
    resetAll_anim(false, true, false, false);
    invoke("right_anim", kForwardAfterReverse);
    invoke("set_true_other_r", kBetweenViews);
}

// on_frame has no path to this request; it is reached by a direct call or by its bound name.
void rotate_cam::call_down() {
    if (!down) return;
    if (all_available()) {
        resetAll_anim(true, true, true, true);
        set_false();
        play_forward(kDownClip);
        invoke("set_true_other_d", kFromNeutral);
        return;
    }
    if (!left) {
        reverse_left();
    } else if (!up) {
        reverse_up();
    } else if (!right) {
        reverse_right();
    }
    set_false();
    resetAll_anim(false, false, false, true);
    invoke("down_anim", kForwardAfterReverse);
    invoke("set_true_other_d", kBetweenViews);
}

// Second half of a change between views. call_left has already put the clip back to speed 1; the
// flags stay false until set_true_other_l.
void rotate_cam::left_anim() {
    set_false();
    play_forward(kLeftClip);
}

void rotate_cam::up_anim() {
    set_false();
    play_forward(kUpClip);
}

void rotate_cam::right_anim() {
    set_false();
    play_forward(kRightClip);
}

void rotate_cam::down_anim() {
    set_false();
    play_forward(kDownClip);
}

// Ends the change. With only `left` false, a repeated request is refused and the next one finds
// left as the view to run back.
void rotate_cam::set_true_other_l() {
    left = false;
    right = up = down = true;
}

void rotate_cam::set_true_other_u() {
    up = false;
    left = right = down = true;
}

void rotate_cam::set_true_other_r() {
    right = false;
    left = up = down = true;
}

void rotate_cam::set_true_other_d() {
    down = false;
    left = right = up = true;
}

void rotate_cam::set_false() { left = right = up = down = false; }

// The order is left, right, up, down, unlike the order of the call methods: call_up sets the third
// argument and call_right the second.
void rotate_cam::resetAll_anim(bool l, bool r, bool u, bool d) {
    if (l) set_speed(kLeftClip, 1.0f);
    if (r) set_speed(kRightClip, 1.0f);
    if (u) set_speed(kUpClip, 1.0f);
    if (d) set_speed(kDownClip, 1.0f);
}

void rotate_cam::reverse_left() { play_backward(kLeftClip); }

void rotate_cam::reverse_right() { play_backward(kRightClip); }

void rotate_cam::reverse_up() { play_backward(kUpClip); }

void rotate_cam::reverse_down() { play_backward(kDownClip); }

void rotate_cam::play_forward(const char* clip) {
    if (anim) anim->play(clip);
}

void rotate_cam::play_backward(const char* clip) {
    if (!anim) return;
    av::AnimationClip& c = anim->clip(clip);
    c.speed = -1.0f;
    // With a negative speed the time runs down, so playback has to start at the clip's length. The
    // speed stays on the clip afterwards, until resetAll_anim restores it.
    c.set_time(c.length);
    anim->play(clip);
}

void rotate_cam::set_speed(const char* clip, float speed) {
    if (anim) anim->clip(clip).speed = speed;
}

void rotate_cam::bind(av::Binder<rotate_cam>& b) {
    b.field("camera_obj", &rotate_cam::camera_obj);
    b.field("anim", &rotate_cam::anim);
    b.field("posF", &rotate_cam::posF);
    b.field("posL", &rotate_cam::posL);
    b.field("left", &rotate_cam::left);
    b.field("right", &rotate_cam::right);
    b.field("up", &rotate_cam::up);
    b.field("down", &rotate_cam::down);
    // The names given to invoke above are among these strings; renaming one means changing both
    // places.
    b.method("call_left", &rotate_cam::call_left);
    b.method("call_up", &rotate_cam::call_up);
    b.method("call_right", &rotate_cam::call_right);
    b.method("call_down", &rotate_cam::call_down);
    b.method("left_anim", &rotate_cam::left_anim);
    b.method("up_anim", &rotate_cam::up_anim);
    b.method("right_anim", &rotate_cam::right_anim);
    b.method("down_anim", &rotate_cam::down_anim);
    b.method("set_true_other_l", &rotate_cam::set_true_other_l);
    b.method("set_true_other_u", &rotate_cam::set_true_other_u);
    b.method("set_true_other_r", &rotate_cam::set_true_other_r);
    b.method("set_true_other_d", &rotate_cam::set_true_other_d);
    b.method("set_false", &rotate_cam::set_false);
    b.method("resetAll_anim", &rotate_cam::resetAll_anim);
    b.method("reverse_left", &rotate_cam::reverse_left);
    b.method("reverse_right", &rotate_cam::reverse_right);
    b.method("reverse_up", &rotate_cam::reverse_up);
    b.method("reverse_down", &rotate_cam::reverse_down);
}

AV_REGISTER_COMPONENT(rotate_cam)
