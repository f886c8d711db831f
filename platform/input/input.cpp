/*
 * Reads axes by name and ends a frame; axes and acceleration keep their values across
 * clear_frame_events.
 */
#include "platform/input/input.h"

namespace av {

float Input::axis(std::string_view name) const {
    const auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::clear_frame_events() {
    touches_.clear();
    back_pressed_ = false;
    key_pressed_.clear();
    keys_captured_ = false;
}

}  // namespace av
