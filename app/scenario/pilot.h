#pragma once
// A scripted player for scenario files: flies the live aircraft towards a
// point through the on-screen stick only, by holding a finger on the
// joystick's handle and moving it each frame, as a player's thumb would.

#include <optional>

#include <glm/vec3.hpp>

#include "platform/input/input.h"

namespace av {
class World;
}

namespace av::app {

class StickPilot {
public:
    /// The finger for this frame, steering towards `target`; none when there is
    /// no live aircraft or joystick.
    std::optional<Touch> steer(World& world, const glm::vec3& target);
    /// The finger lifts (the next steer begins a new touch).
    void release() { holding_ = false; }

    /// Distance from the live aircraft to `point`; none without an aircraft.
    static std::optional<float> distance_to(World& world, const glm::vec3& point);

private:
    static constexpr int kFinger = 7;
    bool holding_ = false;
};

}  // namespace av::app
