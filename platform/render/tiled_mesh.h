#pragma once
// A large mesh (a terrain) cut into square tiles over its x/z extent, each
// with its bounding box, so that a frame hands the rasteriser only the tiles
// in the view, the far ones at less detail: a software rasteriser pays for
// every triangle it is given, however small on the screen.

#include <array>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/gpu_mesh.h"
#include "platform/render/mesh_data.h"

namespace av {

/// A run of indices and the box around its triangles: its surface, then its
/// skirts side by side.
struct MeshTile {
    glm::vec3 lo{0.0f};
    glm::vec3 hi{0.0f};
    std::size_t first = 0;  // into MeshData::indices
    std::size_t count = 0;    // surface and skirts
    std::size_t surface = 0;  // of them, the surface's (the first)
    /// The skirts along its sides towards -x, +x, -z and +z, within the run.
    std::array<GpuMesh::Range, 4> skirts{};
};

/// How far below the edge from `a` to `b` a skirt hangs (m).
using SkirtDepth = std::function<float(const glm::vec3& a, const glm::vec3& b)>;

/// Reorders the triangles of `data` by the tile (of `tiles_per_side` ×
/// `tiles_per_side` over the x/z extent of its vertices, row by row along x)
/// their centre falls in, and returns every tile in that order (empty ones
/// with no indices). With `skirt_depth`, each tile's edges inside the mesh get
/// a strip hanging down that far, which fills the cracks where it meets a
/// neighbour drawn at another detail.
std::vector<MeshTile> group_into_tiles(MeshData& data, int tiles_per_side, const SkirtDepth& skirt_depth = {});

/// Whether any of the box from `lo` to `hi` may be inside the clip volume of
/// `view_projection` (conservative: a box outside near a corner may pass).
bool box_in_view(const glm::mat4& view_projection, const glm::vec3& lo, const glm::vec3& hi);

/// The detail a tile is drawn at: the first level whose range reaches
/// `distance`, else the last.
std::size_t detail_for(float distance, const std::vector<float>& ranges, std::size_t levels);

/// How a tile's detail is picked: by its distance, and coarser still where a
/// coarser level strays from the finest by no more than `tolerance` metres per
/// metre of distance (about a pixel): flat ground needs no fine grid, however near.
struct DetailRule {
    std::vector<float> ranges;               // ranges[i]: the distance (m) up to which level i is drawn
    std::vector<std::vector<float>> errors;  // errors[level][tile] (m); none: by distance alone
    float tolerance = 0.0f;
};

/// The detail of `tile` at `distance` by `rule`, of `levels` levels.
std::size_t pick_detail(const DetailRule& rule, std::size_t tile, float distance, std::size_t levels);

/// Marks a tile left out of a frame in the details picked for it.
inline constexpr int kNotDrawn = -1;

/// Whether `tile`'s skirt on `side` (as in MeshTile::skirts) is drawn, given
/// the detail `picked` for every tile of a grid `tiles_per_side` wide: where
/// the neighbour there is drawn at another detail, or not at all (its edge
/// may still be in view); the mesh's outline has no neighbour and no skirt.
bool needs_skirt(const std::vector<int>& picked, int tiles_per_side, std::size_t tile, int side);

class TiledMesh {
public:
    TiledMesh() = default;
    /// `levels`: the same surface from the finest detail down, in world
    /// coordinates over the same extent, each tile drawn at the detail `rule` picks.
    TiledMesh(std::vector<MeshData> levels, int tiles_per_side, DetailRule rule);

    /// Draws the tiles seen through `view_projection`, each at the detail for
    /// its distance from `eye`.
    void draw_visible(const glm::mat4& view_projection, const glm::vec3& eye) const;

private:
    struct Level {
        GpuMesh mesh;
        std::vector<MeshTile> tiles;
    };
    std::vector<Level> levels_;
    DetailRule rule_;
    int tiles_per_side_ = 1;
    // Kept between frames: the detail picked for each tile, the runs to draw by level.
    mutable std::vector<int> picked_;
    mutable std::vector<std::vector<GpuMesh::Range>> ranges_;
};

}  // namespace av
