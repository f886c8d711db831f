// A mesh that stands for a sprite in the world (a checkpoint's ring), as a
// scene file writes it: it is drawn only while the image is enabled, in its
// own colour times the image's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/services.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scenes/scene_builder.h"
#include "platform/ui/image.h"

namespace av {
namespace {

TEST(MeshRendererTest, ARingNamingASpriteBlinksAndTakesItsColour) {
    av::app::StandaloneWorld world;
    // The builder reads the fields out of the document in finish(): it must outlive it.
    const nlohmann::json scene = nlohmann::json::parse(R"([{"name": "Checkpoint",
        "components": [{"class": "Image", "fields": {"color": [1, 0.8, 0.1, 1]}}],
        "children": [{"name": "Ring", "components": [{"class": "MeshRenderer", "fields": {
            "shape": "ring", "size": [24, 1.92, 24], "color": [1, 1, 1, 0.5], "sprite": "Checkpoint"}}]}]}])");
    SceneBuilder builder(world, "test scene");
    builder.build_roots(scene, "");
    builder.finish();
    SceneObject& checkpoint = *builder.roots().at(0);
    auto& sprite = *checkpoint.get_component<Image>();
    const auto& ring = *checkpoint.find_child("Ring")->get_component<MeshRenderer>();
    EXPECT_EQ(ring.shape, MeshRenderer::Shape::Ring);
    ASSERT_EQ(ring.sprite.get(), &sprite);

    EXPECT_TRUE(ring.shown());
    EXPECT_EQ(ring.shown_color(), glm::vec4(1, 0.8f, 0.1f, 0.5f));
    sprite.color = glm::vec4(1.0f);  // collected
    EXPECT_EQ(ring.shown_color(), glm::vec4(1, 1, 1, 0.5f));
    sprite.set_enabled(false);  // a blink
    EXPECT_FALSE(ring.shown());
}

}  // namespace
}  // namespace av
