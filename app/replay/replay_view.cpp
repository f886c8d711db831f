/*
 * Picks the camera a replay is drawn through and converts cameras to and from their names.
 * next_camera and drag change the choice and the orbit angles, and aim turns these into a camera
 * for the renderer. The orbit camera is placed from the aircraft's position at the time of the
 * call, so it follows the aircraft when aim is called for each frame.
 */
#include "app/replay/replay_view.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/level_play/Game_Manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace av::app {

const char* replay_camera_name(ReplayCamera camera) {
    switch (camera) {
        case ReplayCamera::Cockpit: return "cockpit";
        case ReplayCamera::Orbit: return "orbit";
        default: return "chase";
    }
}

std::optional<ReplayCamera> replay_camera_named(const std::string& name) {
    // Compares with replay_camera_name's own texts, so both directions agree; any other name gives
    // nullopt.
    for (const ReplayCamera c : {ReplayCamera::Chase, ReplayCamera::Cockpit, ReplayCamera::Orbit}) {
        if (name == replay_camera_name(c)) return c;
    }
    return std::nullopt;
}

void ReplayView::next_camera() {
    camera = camera == ReplayCamera::Chase ? ReplayCamera::Cockpit
             : camera == ReplayCamera::Cockpit ? ReplayCamera::Orbit
                                               : ReplayCamera::Chase;
}

void ReplayView::drag(glm::vec2 pixels) {
    // 0.3 degrees a pixel. An upward drag lowers the camera: 100 pixels up from 18 gives -12, held
    // at -10.
    orbit_yaw += pixels.x * 0.3f;
    orbit_pitch = std::clamp(orbit_pitch - pixels.y * 0.3f, -10.0f, 80.0f);
}

void ReplayView::aim(World& world, Renderer& renderer) {
    const Game_Manager* gm = Game_Manager::instance.get();
    SceneObject* aircraft = gm ? gm->player.get() : nullptr;
    // Stays null for chase, without an aircraft, or when the cockpit camera is not found; the
    // level's own cameras then show the run.
    Camera* view = nullptr;
    if (aircraft && camera == ReplayCamera::Cockpit) {
        if (SceneObject* cockpit = aircraft->find_child("Cameras/Cockpit")) view = cockpit->get_component<Camera>();
    } else if (aircraft && camera == ReplayCamera::Orbit) {
        if (!orbit_) {
            // Disabled, so that the scene never picks it for itself.
            Camera& c = world.create_object("ReplayOrbitCamera").add_component<Camera>();
            c.set_enabled(false);
            orbit_.reset(&c);
        }
        const glm::vec3 target = aircraft->transform().position();
        const float yaw = glm::radians(orbit_yaw);
        const float pitch = glm::radians(orbit_pitch);
        // A unit vector, so orbit_distance is the true distance: yaw 150, pitch 18 and 22 m put
        // the camera about (10.5, 6.8, -18.1) from the aircraft.
        const glm::vec3 offset{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
        Transform& t = orbit_->object().transform();
        t.set_position(target + offset * orbit_distance);
        t.look_at(target);
        view = orbit_.get();
    }
    renderer.set_camera(view);
}

}  // namespace av::app
