#include "platform/render/tiled_mesh.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace av {

std::vector<MeshTile> group_into_tiles(MeshData& data, int tiles_per_side) {
    const std::size_t triangles = data.indices.size() / 3;
    if (triangles == 0 || data.vertices.empty()) return {};
    const int n = std::max(tiles_per_side, 1);
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : data.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    const float width = std::max(hi.x - lo.x, 1e-6f);
    const float depth = std::max(hi.z - lo.z, 1e-6f);
    auto cell = [n](float t) { return std::clamp(static_cast<int>(t * static_cast<float>(n)), 0, n - 1); };

    std::vector<std::vector<std::uint32_t>> buckets(static_cast<std::size_t>(n * n));
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t* tri = &data.indices[t * 3];
        const glm::vec3 centre = (data.vertices[tri[0]].position + data.vertices[tri[1]].position +
                                  data.vertices[tri[2]].position) / 3.0f;
        const int tile = cell((centre.z - lo.z) / depth) * n + cell((centre.x - lo.x) / width);
        buckets[static_cast<std::size_t>(tile)].insert(buckets[static_cast<std::size_t>(tile)].end(), tri, tri + 3);
    }

    std::vector<MeshTile> tiles;
    std::vector<std::uint32_t> ordered;
    ordered.reserve(triangles * 3);
    for (const std::vector<std::uint32_t>& bucket : buckets) {
        if (bucket.empty()) continue;
        MeshTile tile;
        tile.first = ordered.size();
        tile.count = bucket.size();
        tile.lo = tile.hi = data.vertices[bucket.front()].position;
        for (const std::uint32_t i : bucket) {
            tile.lo = glm::min(tile.lo, data.vertices[i].position);
            tile.hi = glm::max(tile.hi, data.vertices[i].position);
        }
        ordered.insert(ordered.end(), bucket.begin(), bucket.end());
        tiles.push_back(tile);
    }
    // A trailing partial triangle (a malformed list) is dropped as the draw would drop it.
    data.indices = std::move(ordered);
    return tiles;
}

bool box_in_view(const glm::mat4& m, const glm::vec3& lo, const glm::vec3& hi) {
    // The clip volume's planes (-w <= x, y, z <= w) as rows of the matrix; the
    // box is out when its corner farthest along a plane's normal is behind it.
    const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                              {m[0][1], m[1][1], m[2][1], m[3][1]},
                              {m[0][2], m[1][2], m[2][2], m[3][2]},
                              {m[0][3], m[1][3], m[2][3], m[3][3]}};
    const glm::vec4 planes[6] = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                                 row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    for (const glm::vec4& p : planes) {
        const glm::vec3 far_corner{p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z};
        if (p.x * far_corner.x + p.y * far_corner.y + p.z * far_corner.z + p.w < 0.0f) return false;
    }
    return true;
}

TiledMesh::TiledMesh(MeshData data, int tiles_per_side) {
    tiles_ = group_into_tiles(data, tiles_per_side);
    mesh_ = GpuMesh(data);
}

void TiledMesh::draw_visible(const glm::mat4& view_projection) const {
    // Neighbouring visible tiles lie next to each other in the index buffer: one draw for each run.
    std::size_t first = 0;
    std::size_t count = 0;
    for (const MeshTile& tile : tiles_) {
        if (!box_in_view(view_projection, tile.lo, tile.hi)) continue;
        if (count > 0 && first + count == tile.first) {
            count += tile.count;
            continue;
        }
        if (count > 0) mesh_.draw(first, count);
        first = tile.first;
        count = tile.count;
    }
    if (count > 0) mesh_.draw(first, count);
}

}  // namespace av
