#pragma once
// A camera: the view the renderer draws from while it is enabled. The main
// flight camera carries the tag "MainCamera".
//
// A camera looks along its object's forward axis (+z) with its up axis (+y)
// up the screen; the object's scale plays no part.
//
// Scenes are framed for a 16:9 screen. A wider screen shows more at the sides
// (the vertical field of view holds); a narrower one (4:3, 16:10) shows what
// 16:9 shows across and more above and below, as the UI keeps its 16:9 layout
// across such a screen (ui_scale): what a scene puts between two UI elements
// stays between them.

#include <glm/mat4x4.hpp>

#include "platform/core/registry.h"

namespace av {

class World;

class Camera : public Component {
public:
    /// The screen shape (width / height) scenes are framed for: narrower
    /// screens keep its horizontal field of view.
    static constexpr float kFramedAspect = 16.0f / 9.0f;

    /// Vertical field of view in degrees on a screen of kFramedAspect or wider.
    float field_of_view = 60.0f;
    float near_plane = 0.3f;
    float far_plane = 5000.0f;

    /// World to camera axes: x right, y up, z forward (the world's own
    /// left-handed convention).
    glm::mat4 view_matrix() const;
    /// Camera axes to OpenGL clip space, for a viewport of `aspect` = width / height.
    glm::mat4 projection_matrix(float aspect) const;

    static void bind(Binder<Camera>& b);
};

/// The camera to draw from: the first live Camera on an object tagged
/// "MainCamera", else the first live Camera, in scene order; null when none.
Camera* find_render_camera(World& world);

}  // namespace av
