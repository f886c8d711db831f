/*
 * Records each child's starting state on the first frame, then computes its position, scale and
 * alpha from that record and the age on every later one. Nothing accumulates except the age, so
 * the motion does not drift with the frame rate.
 */
#include "platform/render/burst.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace av {

void Burst::on_first_frame() {
    pieces_.clear();
    age_ = 0.0f;
    for (SceneObject* child : object().children()) {
        Piece p;
        p.object.reset(child);
        p.start = child->transform().local_position();
        const float length = glm::length(p.start);
        // A child at the centre has no direction; dividing by its length would give NaN.
        p.direction = length > 1e-6f ? p.start / length : glm::vec3(0.0f);
        p.scale = child->transform().local_scale();
        if (auto* m = child->get_component<MeshRenderer>()) p.meshes.emplace_back(Ref<MeshRenderer>(m), m->color.a);
        pieces_.push_back(std::move(p));
    }
}

void Burst::on_frame() {
    age_ += world().dt();
    const float t = age_;
    // With speed 14 and drag 2.5 a piece never gets further than 14 / 2.5 = 5.6 outward. Zero drag
    // needs its own case to avoid dividing by zero.
    const float out = drag > 0.0f ? speed * (1.0f - std::exp(-drag * t)) / drag : speed * t;
    const float fade = lifetime > 0.0f ? std::clamp(1.0f - t / lifetime, 0.0f, 1.0f) : 0.0f;
    for (Piece& p : pieces_) {
        // A piece whose object is gone is skipped.
        if (!p.object) continue;
        Transform& transform = p.object->transform();
        transform.set_local_position(p.start + p.direction * out + glm::vec3(0.0f, rise * t, 0.0f));
        // Negative growth counts as zero, so pieces never shrink.
        transform.set_local_scale(p.scale * (1.0f + std::max(growth, 0.0f) * t));
        for (auto& [mesh, alpha] : p.meshes) {
            if (!mesh) continue;
            mesh->color.a = alpha * fade;
            mesh->set_enabled(fade > 0.0f);
        }
    }
}

void Burst::bind(Binder<Burst>& b) {
    b.field("speed", &Burst::speed);
    b.field("drag", &Burst::drag);
    b.field("rise", &Burst::rise);
    b.field("growth", &Burst::growth);
    b.field("lifetime", &Burst::lifetime);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::Burst, "Burst")
