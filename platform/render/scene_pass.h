#pragma once
// The 3D part of a frame: every live MeshRenderer and ModelRenderer lit by
// the scene's Sky and the sky behind them (solid meshes first, then the sky
// where they left room, then see-through meshes, farthest first).

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/ref.h"
#include "platform/render/depth_half.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/graphics_preset.h"
#include "platform/render/ground_cover.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_renderer.h"
#include "platform/render/shader.h"
#include "platform/render/sky_dome.h"
#include "platform/render/sky_floor.h"
#include "platform/render/tiled_mesh.h"

namespace av {

class Camera;
class Sky;
class HeightField;
class World;

class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    /// Draws into the bound framebuffer of `width` × `height` pixels. With no
    /// camera only the sky is drawn, seen looking along +z.
    /// Depths are tested as `depth` says.
    void draw(World& world, const Camera* camera, int width, int height, const DepthHalf& depth);
    /// Whether `draw` colours every pixel (the sky fills what the meshes leave).
    bool fills_screen() const { return sky_.valid() && quality_.sky_dome; }
    /// The colour to clear to: the sky's horizon where the sky dome is not drawn, else black.
    glm::vec3 background(World& world) const;
    void set_quality(const DrawQuality& quality) { quality_ = quality; }

private:
    struct TerrainMesh;
    struct Item {
        const MeshRenderer* renderer;  // null for a model's surface
        const MeshData* shape;   // a unit shape or a model's surface, or
        TerrainMesh* terrain;    // a terrain (its mesh in world coordinates)
        glm::mat4 model;
        float distance;  // from the camera: solids nearest first, see-through ones farthest first
        int mode;        // the mesh program
        bool two_sided;  // not culled
        glm::vec4 color;  // multiplies the shape's vertex colours
    };
    /// A mesh program (one per mode) with its uniforms.
    struct MeshProgram {
        MeshProgram(const char* name, int mode);
        Shader shader;
        GLint model, view_projection, normal_matrix, color, camera, time, sun_direction, sun_color, ambient, ground,
            horizon, zenith, fog;
    };
    struct TerrainMesh {
        Ref<const MeshRenderer> owner;
        const HeightField* ground = nullptr;
        std::uint64_t revision = 0;
        TerrainPalette palette;
        std::vector<GroundCover> covers;  // the ground cut out of `mesh`
        TiledMesh mesh;
        GroundExtent extent;
        std::uint64_t used_on_frame = 0;
        bool stale = true;  // `mesh` is to be made again
    };

    /// Gathers the items to draw and the covers of the ground under `object`,
    /// which moves with a rigid body when `moving`.
    void gather(SceneObject& object, const glm::vec3& eye, bool moving);
    /// Gathers the surfaces of the model node `renderer` draws.
    void gather_model(const ModelRenderer& renderer, const glm::vec3& eye);
    /// The terrain of `renderer`, marked stale where its ground or colours
    /// changed (its mesh is made by `update_tiles`).
    TerrainMesh* terrain_mesh(const MeshRenderer& renderer);
    /// Makes the mesh of `terrain` again when its ground, or the covers over
    /// it among this frame's, have changed since it was made.
    void update_tiles(TerrainMesh& terrain);
    /// A unit box or plane in cells for an item of `extent` (m).
    const MeshData& in_cells(MeshRenderer::Shape shape, const glm::vec3& extent);
    /// The uniforms every mesh program shares in a frame (with `view_projection_`).
    void set_frame_uniforms(World& world, const glm::vec3& eye, const Sky& sky);
    void draw_sky(const glm::mat4& view, const glm::mat4& projection, const Sky& sky, const DepthHalf& depth);
    void draw_items(const std::vector<Item>& items);
    /// Items drawn in one draw: a terrain, or neighbouring shapes of one
    /// program and sidedness, put together in world coordinates in `batch_`.
    struct Run {
        const Item* first;
        std::size_t index_begin, index_count;
    };
    void batch_items(const std::vector<Item>& items);

    SkyDome sky_;
    MeshProgram mesh_programs_[4];  // by mode
    // Unit shapes: round ones in four details (fine to coarse, by their size
    // on the screen), boxes and planes by their cells along x, y and z (a plane's y: 0).
    struct Shapes {
        MeshData cylinder, cone, sphere, dome, ring;
    };
    /// Round shapes of `segments` round their axis (a ring: 5/3 as many) and
    /// `stacks` from pole to pole (a dome: the upper half of as many, so even).
    static Shapes make_shapes(int segments, int stacks, int ring_sides);
    Shapes details_[4];
    std::map<std::array<int, 3>, MeshData> cell_shapes_;
    // A draw costs the software rasteriser more than the few thousand
    // vertices of the shapes: they are moved into place here, drawn in runs.
    MeshData batch_;
    GpuMesh batch_mesh_;
    std::vector<Run> runs_;
    std::deque<TerrainMesh> terrains_;  // items point into it while it grows
    std::vector<Item> solid_;
    std::vector<Item> see_through_;
    // The boxes that may hide some ground this frame: those that stand still
    // (no rigid body moves them) and are opaque.
    std::vector<GroundCover> covers_;
    glm::mat4 view_projection_{1.0f};
    glm::vec3 eye_{0.0f};
    ClipRange clip_;
    float focal_pixels_ = 0.0f;  // a metre a metre away, in pixels
    // How far down the sky is drawn this frame (radians): above what the
    // solid terrains are sure to hide.
    float sky_floor_ = kStraightDown;
    std::uint64_t frame_ = 0;
    DrawQuality quality_;
    float view_end_ = 0.0f;  // m: shapes wholly farther are left out
};

}  // namespace av
