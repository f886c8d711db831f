#pragma once
// A camera: the view the renderer draws from while it is enabled. The main
// flight camera carries the tag "MainCamera".

#include "platform/core/registry.h"

namespace av {

class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float field_of_view = 60.0f;
    float near_plane = 0.3f;
    float far_plane = 5000.0f;

    static void bind(Binder<Camera>& b);
};

}  // namespace av
