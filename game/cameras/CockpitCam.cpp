#include "game/cameras/CockpitCam.h"

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

void CockpitCam::on_frame() {
    av::Camera* camera = object().get_component<av::Camera>();
    if (!camera) return;
    // One bound at a time: bounds set the wrong way round still give a defined
    // result (std::clamp would be undefined).
    float& fov = camera->field_of_view;
    if (fov < MinFOV) {
        fov = MinFOV;
    } else if (fov > MaxFOV) {
        fov = MaxFOV;
    }
}

void CockpitCam::bind(av::Binder<CockpitCam>& b) {
    b.field("MinFOV", &CockpitCam::MinFOV);
    b.field("MaxFOV", &CockpitCam::MaxFOV);
}

AV_REGISTER_COMPONENT(CockpitCam)
