#pragma once
// A large mesh (a terrain) cut into square tiles over its x/z extent, each
// with its bounding box, so that a frame hands the rasteriser only the tiles
// in the view: a software rasteriser pays for every vertex it is given.

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/gpu_mesh.h"
#include "platform/render/mesh_data.h"

namespace av {

/// A run of indices and the box around its triangles.
struct MeshTile {
    glm::vec3 lo{0.0f};
    glm::vec3 hi{0.0f};
    std::size_t first = 0;  // into MeshData::indices
    std::size_t count = 0;
};

/// Reorders the triangles of `data` by the tile (of `tiles_per_side` ×
/// `tiles_per_side` over the x/z extent of its vertices) their centre falls
/// in, and returns the non-empty tiles in index order.
std::vector<MeshTile> group_into_tiles(MeshData& data, int tiles_per_side);

/// Whether any of the box from `lo` to `hi` may be inside the clip volume of
/// `view_projection` (conservative: a box outside near a corner may pass).
bool box_in_view(const glm::mat4& view_projection, const glm::vec3& lo, const glm::vec3& hi);

class TiledMesh {
public:
    TiledMesh() = default;
    TiledMesh(MeshData data, int tiles_per_side);

    /// Draws the tiles seen through `view_projection` (the mesh is in world coordinates).
    void draw_visible(const glm::mat4& view_projection) const;

private:
    GpuMesh mesh_;
    std::vector<MeshTile> tiles_;
};

}  // namespace av
