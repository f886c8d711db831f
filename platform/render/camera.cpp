#include "platform/render/camera.h"

namespace av {

void Camera::bind(Binder<Camera>& b) {
    b.field("field_of_view", &Camera::field_of_view);
    b.field("near_plane", &Camera::near_plane);
    b.field("far_plane", &Camera::far_plane);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::Camera, "Camera")
