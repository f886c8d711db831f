#pragma once
// Draws one node of a model (content/models/NAME.glb) at its object: the
// node's own faces, in the object's axes, so that a scene builds a model's
// tree as objects of its own and moves each part as it moves the objects.
// The node's place in the model is the scene's business (its object's
// position); only its faces are taken from the file.
//
// A model or node that cannot be had is logged once and draws nothing.
//
// Scene file: {"class": "ModelRenderer", "fields": {"model": "sparrow", "node": "AileronLeft"}}
//             {"class": "ModelRenderer", "fields": {"model": "sparrow", "node": "Panel", "max_distance": 6}}

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/registry.h"
#include "platform/render/gltf_model.h"

namespace av {

class ModelRenderer : public Component {
public:
    /// The model's name: its file is content/models/<model>.glb.
    std::string model;
    /// The name of the node whose faces this object draws.
    std::string node;
    /// Multiplies the model's colours (RGBA in 0..1).
    glm::vec4 tint{1.0f};
    /// Drawn only while the camera is nearer than this (m); 0: at any distance.
    /// For small parts seen only close up (a cockpit's insides from its seat).
    float max_distance = 0.0f;

    /// The node, or null when the model or the node cannot be had.
    const ModelNode* part() const;

    void on_created() override;
    static void bind(Binder<ModelRenderer>& b);

private:
    const ModelNode* part_ = nullptr;
};

}  // namespace av
