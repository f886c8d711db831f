#pragma once
// A one-off burst of pieces (an explosion's fire and smoke, a splash). On its
// first frame each child's local position gives the direction it flies out from
// the centre; from then on, over game time t, it has flown
// `speed` × (1 − e^(−drag·t)) / drag that way and `rise` × t upward (negative
// falls), its scale has grown by `growth` × t of itself, and the MeshRenderers
// on it fade from their own alpha to nothing over `lifetime`, after which they
// are not drawn. A child at the centre only grows and fades.
//
// Scene file: {"class": "Burst", "fields": {"speed": 14, "drag": 2.5, "rise": 3,
//              "growth": 1.5, "lifetime": 2.5}}

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace av {

class MeshRenderer;

class Burst : public Component {
public:
    /// Outward speed at the start (m/s).
    float speed = 10.0f;
    /// How fast the outward speed dies away (1/s; 0 keeps it).
    float drag = 2.0f;
    /// Upward drift (m/s).
    float rise = 0.0f;
    /// Growth of each piece per second, as a fraction of its size.
    float growth = 1.0f;
    /// Seconds until the pieces have faded out.
    float lifetime = 2.0f;

    void on_first_frame() override;
    void on_frame() override;

    static void bind(Binder<Burst>& b);

private:
    struct Piece {
        Ref<SceneObject> object;
        glm::vec3 start{0.0f};
        glm::vec3 direction{0.0f};
        glm::vec3 scale{1.0f};
        std::vector<std::pair<Ref<MeshRenderer>, float>> meshes;  // with their alpha at the start
    };
    std::vector<Piece> pieces_;
    float age_ = 0.0f;
};

}  // namespace av
