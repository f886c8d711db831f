#pragma once
// The views a replay is watched from: "chase" (the level's own cameras, as
// the player saw the run), "cockpit" (the aircraft's cockpit camera) and
// "orbit" (a free camera around the aircraft, turned by dragging). Only the
// renderer's choice of camera changes: the orbit camera is an object of its
// own that nothing of the game reads, so the run plays the same from any view.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/ref.h"

namespace av {
class Camera;
class Renderer;
class World;
}  // namespace av

namespace av::app {

enum class ReplayCamera { Chase, Cockpit, Orbit };
const char* replay_camera_name(ReplayCamera camera);
/// "chase", "cockpit" or "orbit".
std::optional<ReplayCamera> replay_camera_named(const std::string& name);

class ReplayView {
public:
    ReplayCamera camera = ReplayCamera::Chase;
    /// The orbit's turn about the aircraft and its height angle, degrees; its distance, metres.
    float orbit_yaw = 150.0f;
    float orbit_pitch = 18.0f;
    float orbit_distance = 22.0f;

    void next_camera();
    /// Turns the orbit by a drag of `pixels` (x right, y up).
    void drag(glm::vec2 pixels);
    /// Sets the renderer's camera for the frame about to run; call after each (re)start too.
    void aim(World& world, Renderer& renderer);

private:
    Ref<Camera> orbit_;
};

}  // namespace av::app
