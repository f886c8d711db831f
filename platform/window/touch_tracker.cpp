/*
 * Pointer calls just edit finger records; next_frame turns the records into touches, picks each
 * phase and drops the finished ones. A lifted record stays listed until its end is reported, so
 * one id can have an old press and a newer one queued in order. Feed a frame's events in before
 * calling next_frame, once per frame.
 */
#include "platform/window/touch_tracker.h"

#include <algorithm>

namespace av {

TouchTracker::Finger* TouchTracker::find(int finger_id) {
    for (Finger& f : fingers_) {
        // Skipping lifted records lets a new press of the same id start its own record.
        if (f.id == finger_id && !f.lifted) return &f;
    }
    return nullptr;
}

void TouchTracker::press(int finger_id, glm::vec2 position) {
    if (Finger* f = find(finger_id)) {
        f->position = position;  // a second down without an up: the same finger, moved
        return;
    }
    fingers_.push_back({finger_id, position, position, false, false, false});
}

void TouchTracker::move(int finger_id, glm::vec2 position) {
    if (Finger* f = find(finger_id)) f->position = position;
}

void TouchTracker::release(int finger_id, glm::vec2 position) {
    if (Finger* f = find(finger_id)) {
        f->position = position;
        f->lifted = true;
    }
}

void TouchTracker::cancel_all() {
    for (Finger& f : fingers_) {
        f.lifted = true;
        f.canceled = true;
    }
}

std::vector<Touch> TouchTracker::next_frame() {
    std::vector<Touch> touches;
    touches.reserve(fingers_.size());
    std::vector<Finger> kept;
    kept.reserve(fingers_.size());
    for (Finger& f : fingers_) {
        // A finger that went down again before the frame saw it lift waits
        // behind its earlier press: one touch per finger and frame.
        const bool seen = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.finger_id == f.id; });
        if (seen) {
            kept.push_back(f);
            continue;
        }
        TouchPhase phase;
        if (f.canceled) {
            // Tested first, so a finger canceled before any frame saw it gives Canceled without
            // Began.
            phase = TouchPhase::Canceled;
        } else if (!f.reported_began) {
            // Must come before the lifted test, or a quick tap would give Ended without Began.
            phase = TouchPhase::Began;
        } else if (f.lifted) {
            phase = TouchPhase::Ended;
        } else {
            phase = f.position != f.reported ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        touches.push_back({f.id, f.position, phase});
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) {
            f.reported = f.position;
            f.reported_began = true;
            kept.push_back(f);
        }
    }
    fingers_ = std::move(kept);
    return touches;
}

}  // namespace av
