/*
 * Keeps the class-wide isWater up to date from a timer started on the first frame. The ray starts
 * at this object's own position; myPos only copies rayEmiter's.
 */
#include "game/aircraft/rayCast.h"

#include <limits>

#include "game/level_play/Game_Manager.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

void rayCast::on_first_frame() {
    rayEmiter.reset(world().find_with_tag("rayEm"));
    invoke_repeating("raycaster", 0.5f, 0.5f);
    // The flag is static and outlives the component, so an answer from an earlier level is cleared
    // here.
    isWater = false;
}

void rayCast::raycaster() {
    if (Game_Manager::isFailed) return;
    if (rayEmiter) myPos = rayEmiter->transform().position();
    // Local down turned into world space: the ray tilts with the object.
    const glm::vec3 down = transform().transform_direction({0.0f, -1.0f, 0.0f});
    // Default query: solid colliders only (trigger zones are not surfaces), unlimited length.
    const auto hit = av::raycast(world(), transform().position(), down, std::numeric_limits<float>::infinity());
    // A miss keeps the previous answer instead of clearing it.
    if (!hit) return;
    isWater = hit->object && hit->object->tag() == "Water";
}

void rayCast::bind(av::Binder<rayCast>& b) {
    b.shared("isWater", &rayCast::isWater);
    b.field("myPos", &rayCast::myPos);
    b.field("rayEmiter", &rayCast::rayEmiter);
    b.method("raycaster", &rayCast::raycaster);
}

AV_REGISTER_COMPONENT(rayCast)
