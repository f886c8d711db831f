/*
 * Moves an object's children by a common velocity each frame and wraps them into a box, so a fixed
 * set of children looks like an endless stream.
 */
#include "platform/render/particle_stream.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace av {

glm::vec3 wrap_into_box(glm::vec3 p, glm::vec3 extent) {
    for (int i = 0; i < 3; ++i) {
        const float e = extent[i];
        if (!(e > 0.0f)) continue;
        // fmod keeps the sign of its first argument, hence the correction below. With e = 5, 6
        // becomes 11 mod 10 − 5 = −4, and −6 becomes −1 + 10 − 5 = 4.
        float t = std::fmod(p[i] + e, 2.0f * e);
        if (t < 0.0f) t += 2.0f * e;
        p[i] = t - e;
    }
    return p;
}

void ParticleStream::on_frame() {
    const glm::vec3 step = velocity * world().dt();
    if (step == glm::vec3(0.0f)) return;
    for (SceneObject* child : object().children()) {
        Transform& t = child->transform();
        t.set_local_position(wrap_into_box(t.local_position() + step, extent));
    }
}

void ParticleStream::bind(Binder<ParticleStream>& b) {
    b.field("velocity", &ParticleStream::velocity);
    b.field("extent", &ParticleStream::extent);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::ParticleStream, "ParticleStream")
