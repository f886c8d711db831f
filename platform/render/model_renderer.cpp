/*
 * Looks its node up once, on creation, and keeps a bare pointer into the model that the library
 * owns for the whole run. Changing `model` or `node` afterwards does not change what part()
 * returns; it stays null when either lookup fails.
 */
#include "platform/render/model_renderer.h"

#include "platform/log/log.h"
#include "platform/render/model_library.h"

namespace av {

const ModelNode* ModelRenderer::part() const { return part_; }

void ModelRenderer::on_created() {
    const Model* found = find_model(model);
    if (!found) return;  // logged by the library
    part_ = found->find(node);
    if (!part_) log().write("MODEL: " + model + ".glb has no node \"" + node + "\" (object \"" + object().name() + "\")");
}

void ModelRenderer::bind(Binder<ModelRenderer>& b) {
    b.field("model", &ModelRenderer::model);
    b.field("node", &ModelRenderer::node);
    b.field("tint", &ModelRenderer::tint);
    b.field("max_distance", &ModelRenderer::max_distance);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::ModelRenderer, "ModelRenderer")
