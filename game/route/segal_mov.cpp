/*
 * Decides once, on the first frame, which target to head for and whether to move at all; after
 * that each frame takes one step towards that target until the object sits on it.
 */
#include "game/common/pref_keys.h"
#include "game/route/segal_mov.h"

#include <glm/geometric.hpp>

#include "game/store/Store_Manager.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

void segal_mov::on_first_frame() {
    const int aircraft = Store_Manager::plane_number;
    // A list shorter than seven entries leaves the later aircraft without a target.
    if (aircraft >= 0 && aircraft <= 6 && static_cast<std::size_t>(aircraft) < target_obj.size()) {
        target = target_obj[static_cast<std::size_t>(aircraft)];
    }
    // Read only here, so a later change of the stored value neither starts nor stops the movement.
    mov = game::pref::get(world().prefs(), game::pref::health_Index) > 0;
}

void segal_mov::on_frame() {
    if (mov && target) transform_towards_target();
}

void segal_mov::transform_towards_target() {
    if (!target) return;
    const glm::vec3 from = transform().position();
    const glm::vec3 to = target->transform().position();
    const glm::vec3 gap = to - from;
    const float distance = glm::length(gap);
    const float step = kSpeed * world().dt();
    // Within one step it lands exactly on the target, which prevents overshoot and a division by a
    // zero distance. With dt 0.02 the step is 0.1, so a gap of 2 is scaled by 0.05.
    transform().set_position(distance <= step ? to : from + gap * (step / distance));
}

void segal_mov::bind(av::Binder<segal_mov>& b) {
    b.field("target_obj", &segal_mov::target_obj);
    b.field("target", &segal_mov::target);
    b.field("mov", &segal_mov::mov);
    b.method("transform_towards_target", &segal_mov::transform_towards_target);
}

AV_REGISTER_COMPONENT(segal_mov)
