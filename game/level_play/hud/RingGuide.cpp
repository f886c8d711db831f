/*
 * Each frame takes the offset from the helicopter to the ring given by `next_ring`, turns it into
 * the aircraft's own frame, and uses that one vector both to choose the colour and to set the
 * arrow's turn. Within the ahead cone the arrow stays upright, so small offsets near the nose do
 * not make it swing.
 */
#include "game/level_play/hud/RingGuide.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/aircraft/HeliController.h"
#include "game/level_play/Game_Manager.h"
#include "game/route/Follow_Checkpoints.h"
#include "game/level_play/hud/next_ring.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"

float RingGuide::arrow_degrees(const glm::vec3& local) {
    // Straight behind with nothing to the side: turn the pilot round, downwards.
    if (local.x == 0.0f && local.y == 0.0f) return local.z >= 0.0f ? 0.0f : 180.0f;
    // Negating x makes a ring on the right turn the arrow clockwise: (1, 0, z) gives -90, and (0,
    // 1, z) gives 0.
    const float degrees = glm::degrees(std::atan2(-local.x, local.y));
    return degrees <= -180.0f ? degrees + 360.0f : degrees;  // −0 to the left gives −180
}

bool RingGuide::is_ahead(const glm::vec3& local, float degrees) {
    const float length = glm::length(local);
    // Compares cosines, with no need for acos: for (1, 0, 10), 10 / 10.05 = 0.995 is above cos 10°
    // = 0.985, so it is ahead. A zero offset has no direction and is not ahead.
    return length > 0.0f && local.z / length >= std::cos(glm::radians(degrees));
}

void RingGuide::on_frame() {
    av::Image* arrow = object().get_component<av::Image>();
    if (!arrow) return;
    const Game_Manager* gm = Game_Manager::instance.get();
    const av::SceneObject* ring = route ? next_ring(*route) : nullptr;
    if (!gm || !gm->hel || !ring) {
        // Hides by alpha alone; the full colour assigned below brings the arrow back.
        arrow->color.a = 0.0f;
        return;
    }
    const av::Transform& aircraft = gm->hel->transform();
    const glm::vec3 local = glm::inverse(aircraft.rotation()) * (ring->transform().position() - aircraft.position());
    const bool ahead = is_ahead(local, ahead_degrees);
    arrow->color = ahead ? ahead_color : turn_color;
    transform().set_local_euler({0.0f, 0.0f, ahead ? 0.0f : arrow_degrees(local)});
}

void RingGuide::bind(av::Binder<RingGuide>& b) {
    b.field("route", &RingGuide::route);
    b.field("ahead_degrees", &RingGuide::ahead_degrees);
    b.field("turn_color", &RingGuide::turn_color);
    b.field("ahead_color", &RingGuide::ahead_color);
}

AV_REGISTER_COMPONENT(RingGuide)
