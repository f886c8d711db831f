#pragma once
// The 3D part of a frame: every live MeshRenderer lit by the scene's Sky and
// the sky behind them (solid meshes first, then the sky where they left room,
// then see-through meshes, farthest first).

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/ref.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"

namespace av {

class Camera;
class Sky;
class TerrainCollider;
class World;

class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    /// Draws into the bound framebuffer of `width` × `height` pixels. With no
    /// camera only the sky is drawn, seen looking along +z.
    void draw(World& world, const Camera* camera, int width, int height);

private:
    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        float distance;  // from the camera, for see-through items
    };
    struct TerrainMesh {
        Ref<const MeshRenderer> owner;
        const TerrainCollider* collider = nullptr;
        std::uint64_t revision = 0;
        TerrainPalette palette;
        GpuMesh mesh;
        std::uint64_t used_on_frame = 0;
    };

    void gather(SceneObject& object, const glm::vec3& eye);
    const GpuMesh* terrain_mesh(const MeshRenderer& renderer);
    void use_mesh_shader(World& world, const glm::mat4& view, const glm::mat4& projection, const glm::vec3& eye,
                         const Sky& sky);
    void draw_sky(const glm::mat4& view, const glm::mat4& projection, const Sky& sky);
    void draw_items(const std::vector<Item>& items, bool see_through);

    Shader sky_shader_;
    Shader mesh_shader_;
    struct {
        GLint inverse_view_projection, zenith, horizon, ground, sun_direction, sun_color;
    } sky_uniform_{};
    struct {
        GLint model, view_projection, normal_matrix, color, mode, camera, time, sun_direction, sun_color, ambient,
            ground, horizon, zenith, fog;
    } mesh_uniform_{};
    GLuint empty_vao_ = 0;
    GpuMesh box_, cylinder_, cone_, sphere_, plane_, ring_;
    std::vector<TerrainMesh> terrains_;
    std::vector<Item> solid_;
    std::vector<Item> see_through_;
    std::uint64_t frame_ = 0;
};

}  // namespace av
