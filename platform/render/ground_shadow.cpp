/*
 * Finds the mesh renderers once, on the first frame, then places the object and sets their alpha
 * after each frame. Meshes added below it later are not picked up. Without a parent nothing
 * changes; when the ray finds no surface, the object stays where it was and its meshes are
 * disabled.
 */
#include "platform/render/ground_shadow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"

namespace av {
namespace {

// Above the surface, so the shadow never fights with it (or a runway's markings) for depth.
constexpr float kLift = 0.12f;

void collect_meshes(SceneObject& o, std::vector<Ref<MeshRenderer>>& out) {
    if (auto* m = o.get_component<MeshRenderer>()) out.emplace_back(m);
    for (SceneObject* child : o.children()) collect_meshes(*child, out);
}

}  // namespace

void GroundShadow::on_first_frame() {
    meshes_.clear();
    collect_meshes(object(), meshes_);
}

void GroundShadow::on_after_frame() {
    const SceneObject* parent = object().parent();
    if (!parent) return;
    const glm::vec3 origin = parent->transform().position();
    const auto hit = raycast(world(), origin, {0.0f, -1.0f, 0.0f}, std::max(fade_height, 0.0f));
    float alpha = 0.0f;
    if (hit) {
        // Fades linearly with height: at opacity 0.4 and fade_height 40, a surface 10 m below
        // gives 0.4 * (1 - 0.25) = 0.3.
        alpha = std::clamp(opacity, 0.0f, 1.0f) * (1.0f - std::clamp(hit->distance / fade_height, 0.0f, 1.0f));
        object().transform().set_position(hit->point + glm::vec3(0.0f, kLift, 0.0f));
        object().transform().set_euler({0.0f, parent->transform().euler().y, 0.0f});
    }
    for (const Ref<MeshRenderer>& mesh : meshes_) {
        if (!mesh) continue;
        mesh->color.a = alpha;
        // Enabled again as soon as alpha rises above zero.
        mesh->set_enabled(alpha > 0.0f);
    }
}

void GroundShadow::bind(Binder<GroundShadow>& b) {
    b.field("opacity", &GroundShadow::opacity);
    b.field("fade_height", &GroundShadow::fade_height);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::GroundShadow, "GroundShadow")
