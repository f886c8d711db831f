// The crash and fuel-end side of the flight controller.

#include "game/aircraft/HeliController.h"
#include "platform/core/world.h"

void HeliController::planecontroller_destroy() {
    for (const auto& camera : All_camera) {
        if (camera) camera->set_enabled(false);
    }
    // Comes after the loop so this camera ends up enabled even if All_camera lists it too.
    if (mCameraObj) mCameraObj->set_enabled(true);
}

void HeliController::fuel_end_force() {
    switch_cam();
    switch_gravity_on();
    // With isPlane_Exspeed equal to 1 and a dt of 0.02, one call moves 0.06 along z.
    transform().translate({0.0f, 0.0f, 1.5f * static_cast<float>(isPlane_Exspeed) * world().dt() * 2.0f});
}

void HeliController::reloadScene() { world().scenes().load(world().scenes().current_index()); }
