/*
 * Condenses the height grid into the shape record whose comparison shows when the ground must be
 * rebuilt, and binds the grid's fields for loading.
 */
#include "platform/physics/terrain_collider.h"

#include <cmath>

#include "platform/core/scene_object.h"

namespace av {

// `center` is added unrotated and unscaled: position (10, 0, 5) with center (1, 2, 0) gives (11,
// 2, 5).
glm::vec3 TerrainCollider::corner() const { return transform().position() + center; }

ColliderShape TerrainCollider::shape() const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Terrain;
    out.width = collider_extent(width);
    out.depth = collider_extent(depth);
    out.resolution = samples_per_side();
    // Unlike the extents, zero and negative values pass through; only NaN and infinities become 0.
    out.height_scale = std::isfinite(height_scale) ? height_scale : 0.0f;
    // The shape holds no samples, so only the revision tells replaced heights apart.
    out.revision = revision();
    return out;
}

void TerrainCollider::bind(Binder<TerrainCollider>& b) {
    bind_collider(b);
    // The grid's fields are HeightField's; the binder takes them as the collider's own.
    b.field("width", static_cast<float TerrainCollider::*>(&TerrainCollider::width));
    b.field("depth", static_cast<float TerrainCollider::*>(&TerrainCollider::depth));
    b.field("resolution", static_cast<int TerrainCollider::*>(&TerrainCollider::resolution));
    b.field("height_scale", static_cast<float TerrainCollider::*>(&TerrainCollider::height_scale));
    b.property("heights", &TerrainCollider::heights, &TerrainCollider::set_heights);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::TerrainCollider, "TerrainCollider")
