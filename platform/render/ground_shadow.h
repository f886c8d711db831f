#pragma once
// Keeps its object on the ground under its parent (an aircraft's shadow). After
// everything has moved in a frame, a ray straight down from the parent finds the
// first solid surface within `fade_height`; the object lies just above it,
// turned to the parent's heading alone, and every MeshRenderer on it and below
// it is drawn at `opacity` while the parent is on the ground, fading out as the
// parent climbs to `fade_height`. With no surface in reach they are not drawn.
//
// Scene file: {"class": "GroundShadow", "fields": {"opacity": 0.4, "fade_height": 40}}

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace av {

class MeshRenderer;

class GroundShadow : public Component {
public:
    /// Alpha of the shadow's meshes under a parent on the ground (0..1).
    float opacity = 0.4f;
    /// Height of the parent above the surface (m) at which the shadow is gone.
    float fade_height = 40.0f;

    void on_first_frame() override;
    void on_after_frame() override;

    static void bind(Binder<GroundShadow>& b);

private:
    std::vector<Ref<MeshRenderer>> meshes_;
};

}  // namespace av
