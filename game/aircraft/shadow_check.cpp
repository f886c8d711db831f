/*
 * Runs a timed handover between two shadow objects: activation shows shadow31 and schedules
 * active(), which makes the swap.
 */
#include "game/aircraft/shadow_check.h"

namespace {

// Either reference may be empty; that object is then skipped.
void set_active(const av::Ref<av::SceneObject>& object, bool active) {
    if (object) object->set_active(active);
}

}  // namespace

void shadow_check::on_activated() {
    set_active(shadow31, true);
    invoke("active", delay);
}

void shadow_check::on_first_frame() {
    set_active(shadow, false);
    set_active(shadow31, true);
}

void shadow_check::on_deactivated() { set_active(shadow, false); }

void shadow_check::active() {
    set_active(shadow31, false);
    set_active(shadow, true);
}

void shadow_check::bind(av::Binder<shadow_check>& b) {
    b.field("shadow", &shadow_check::shadow);
    b.field("shadow31", &shadow_check::shadow31);
    b.field("delay", &shadow_check::delay);
    // Must match the name given to invoke in on_activated.
    b.method("active", &shadow_check::active);
}

AV_REGISTER_COMPONENT(shadow_check)
