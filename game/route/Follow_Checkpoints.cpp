/*
 * Publishes the scene's revealer through Chk_instance, which collected checkpoints use to call
 * activate_checkpoint.
 */
#include "game/route/Follow_Checkpoints.h"

void Follow_Checkpoints::on_first_frame() { Chk_instance.reset(this); }

bool Follow_Checkpoints::reveal(std::size_t i) {
    if (i >= checkpoints.size()) return false;
    av::SceneObject* entry = checkpoints[i].get();
    // An entry already showing counts as not revealed, which is what lets checkpoint 1 move on to
    // entry 3 after checkpoint 0 has shown entry 2.
    if (!entry || entry->active_self()) return false;
    entry->set_active(true);
    return true;
}

void Follow_Checkpoints::activate_checkpoint(int j) {
    switch (j) {
        case 0:
        case 1:
            if (reveal(2)) return;
            [[fallthrough]];
        case 2:
            reveal(3);
            return;
        default:
            return;
    }
}

void Follow_Checkpoints::bind(av::Binder<Follow_Checkpoints>& b) {
    b.field("checkpoints", &Follow_Checkpoints::checkpoints);
    b.shared("Chk_instance", &Follow_Checkpoints::Chk_instance);
    b.method("activate_checkpoint", &Follow_Checkpoints::activate_checkpoint);
}

AV_REGISTER_COMPONENT(Follow_Checkpoints)
