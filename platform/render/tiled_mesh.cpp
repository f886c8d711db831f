/*
 * Sorts the triangles of each detail level into one grid of tiles at construction, then per frame
 * picks a level for each tile in view and draws the chosen index runs, one call per level. A
 * tile's number names the same grid cell at every level, so the picks of one frame sit in a single
 * array in which neighbours are found by arithmetic. Grouping rewrites a level's indices and
 * appends skirt vertices, so it has to run before that level is uploaded. Picking finishes for the
 * whole grid before runs are gathered, because a tile's skirts depend on what its neighbours got.
 */
#include "platform/render/tiled_mesh.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "platform/render/tile_borders.h"

namespace av {

namespace {

// The same key for both directions of an edge, since neighbouring triangles run along a shared one
// in opposite ways: 7 to 3 and 3 to 7 both give 3 in the high half and 7 in the low.
std::uint64_t edge_key(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

/// The strips hanging `depth` below each edge of `bucket` (triangles, as
/// indices into `data`) that no other triangle of the bucket shares and that
/// is not an edge of the whole mesh (`mesh_edges` counts their uses), by the
/// side of the tile's box (`lo`, `hi`) the edge lies on.
std::array<std::vector<std::uint32_t>, 4> make_skirts(MeshData& data, const std::vector<std::uint32_t>& bucket,
                                                      const glm::vec3& lo, const glm::vec3& hi, const SkirtDepth& depth,
                                                      const std::unordered_map<std::uint64_t, int>& mesh_edges) {
    // Counted within the bucket alone: an edge used once here is on the tile's rim, one used twice
    // lies inside it.
    std::unordered_map<std::uint64_t, int> uses;
    for (std::size_t i = 0; i < bucket.size(); i += 3) {
        for (int e = 0; e < 3; ++e) ++uses[edge_key(bucket[i + e], bucket[i + (e + 1) % 3])];
    }
    std::array<std::vector<std::uint32_t>, 4> sides;
    for (std::size_t i = 0; i < bucket.size(); i += 3) {
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t a = bucket[i + e];
            const std::uint32_t b = bucket[i + (e + 1) % 3];
            const std::uint64_t key = edge_key(a, b);
            // A rim edge used once in the whole mesh too is the mesh's outline, with no neighbour
            // to part from. `at` finds each key because the bucket's triangles come from the list
            // that was counted.
            if (uses[key] != 1 || mesh_edges.at(key) == 1) continue;
            const glm::vec3 middle = (data.vertices[a].position + data.vertices[b].position) * 0.5f;
            // In the order of MeshTile::skirts: -x, +x, -z, +z. Triangles are binned by centre, so
            // a rim can be ragged and its edges may lie off the box's walls; the nearest wall
            // takes the edge. In a box 10 wide both ways, a middle at x 9.5, z 4 has gaps 9.5,
            // 0.5, 4 and 6, so side 1.
            const float gaps[4] = {middle.x - lo.x, hi.x - middle.x, middle.z - lo.z, hi.z - middle.z};
            const auto side = static_cast<std::size_t>(std::min_element(gaps, gaps + 4) - gaps);
            const float drop = depth(data.vertices[a].position, data.vertices[b].position);
            // Appends a lowered copy, which leaves existing indices valid. Each edge gets its own
            // pair, because two edges meeting at a vertex may hang to different depths.
            const auto low = [&](std::uint32_t v) {
                MeshVertex copy = data.vertices[v];
                copy.position.y -= drop;
                data.vertices.push_back(copy);
                return static_cast<std::uint32_t>(data.vertices.size() - 1);
            };
            const std::uint32_t a_low = low(a);
            const std::uint32_t b_low = low(b);
            // Wound like the surface, facing out of the tile.
            sides[side].insert(sides[side].end(), {a, b_low, b, a, a_low, b_low});
        }
    }
    return sides;
}

}  // namespace

std::vector<MeshTile> group_into_tiles(MeshData& data, int tiles_per_side, const SkirtDepth& skirt_depth) {
    const bool skirts = static_cast<bool>(skirt_depth);
    const std::size_t triangles = data.indices.size() / 3;
    // With nothing to group there are no tiles at all, not a grid of empty ones; callers must
    // check the size before indexing.
    if (triangles == 0 || data.vertices.empty()) return {};
    const int n = std::max(tiles_per_side, 1);
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : data.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // A floor for meshes flat along x or z, which would otherwise divide by zero below; their
    // triangles all fall in the first column or row.
    const float width = std::max(hi.x - lo.x, 1e-6f);
    const float depth = std::max(hi.z - lo.z, 1e-6f);
    // From a fraction of the extent to a column or row. With n = 4, 0.6 gives 2; exactly 1.0 would
    // give 4 and is held to 3.
    auto cell = [n](float t) { return std::clamp(static_cast<int>(t * static_cast<float>(n)), 0, n - 1); };

    std::vector<std::vector<std::uint32_t>> buckets(static_cast<std::size_t>(n * n));
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t* tri = &data.indices[t * 3];
        const glm::vec3 centre = (data.vertices[tri[0]].position + data.vertices[tri[1]].position +
                                  data.vertices[tri[2]].position) / 3.0f;
        // Row by row along x: with n = 4, a centre at 0.3 of the depth and 0.6 of the width is in
        // row 1, column 2, so tile 6. A triangle goes whole into one bucket, even where it crosses
        // a line between tiles.
        const int tile = cell((centre.z - lo.z) / depth) * n + cell((centre.x - lo.x) / width);
        buckets[static_cast<std::size_t>(tile)].insert(buckets[static_cast<std::size_t>(tile)].end(), tri, tri + 3);
    }

    // Counted before any skirt exists, so the strips cannot make an outline edge look shared.
    std::unordered_map<std::uint64_t, int> mesh_edges;
    if (skirts) {
        for (std::size_t i = 0; i < triangles * 3; i += 3) {
            for (int e = 0; e < 3; ++e) ++mesh_edges[edge_key(data.indices[i + e], data.indices[i + (e + 1) % 3])];
        }
    }
    // The bucket must not be empty: the box starts from its first vertex.
    auto box_of = [&](MeshTile& tile, const std::vector<std::uint32_t>& bucket) {
        tile.lo = tile.hi = data.vertices[bucket.front()].position;
        for (const std::uint32_t i : bucket) {
            tile.lo = glm::min(tile.lo, data.vertices[i].position);
            tile.hi = glm::max(tile.hi, data.vertices[i].position);
        }
    };

    std::vector<MeshTile> tiles;
    std::vector<std::uint32_t> ordered;
    ordered.reserve(triangles * 3);
    for (std::vector<std::uint32_t>& bucket : buckets) {
        MeshTile tile;
        tile.first = ordered.size();
        ordered.insert(ordered.end(), bucket.begin(), bucket.end());
        tile.surface = bucket.size();
        if (!bucket.empty()) {
            // Boxed twice: make_skirts needs the walls of the surface alone to choose sides, and
            // the final box must reach down to the skirts' hems, or a tile could be culled while
            // its skirt is in view.
            box_of(tile, bucket);
            if (skirts) {
                const std::array<std::vector<std::uint32_t>, 4> sides =
                    make_skirts(data, bucket, tile.lo, tile.hi, skirt_depth, mesh_edges);
                for (std::size_t side = 0; side < sides.size(); ++side) {
                    tile.skirts[side] = {ordered.size(), sides[side].size()};
                    ordered.insert(ordered.end(), sides[side].begin(), sides[side].end());
                    // Only for the second box_of; the indices to draw are already in `ordered`.
                    bucket.insert(bucket.end(), sides[side].begin(), sides[side].end());
                }
                box_of(tile, bucket);
            }
        }
        tile.count = ordered.size() - tile.first;
        // Empty tiles are kept too, so that positions in the list stay grid positions.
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
    // A point is inside a plane when its dot product with (x, y, z, 1) is at least 0; row[3] +
    // row[0], for one, says w + x >= 0. Only the sign counts, so the planes need no normalising.
    const glm::vec4 planes[6] = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                                 row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    for (const glm::vec4& p : planes) {
        const glm::vec3 far_corner{p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z};
        if (p.x * far_corner.x + p.y * far_corner.y + p.z * far_corner.z + p.w < 0.0f) return false;
    }
    return true;
}

std::size_t detail_for(float distance, const std::vector<float>& ranges, std::size_t levels) {
    // With ranges {100, 300} and 3 levels, 100 m gives level 0, 250 m level 1 and 900 m level 2.
    // Levels past the end of a short list of ranges are not reached by distance.
    std::size_t level = 0;
    while (level + 1 < levels && level < ranges.size() && distance > ranges[level]) ++level;
    return level;
}

std::size_t pick_detail(const DetailRule& rule, std::size_t tile, float distance, std::size_t levels) {
    const std::size_t by_distance = detail_for(distance, rule.ranges, levels);
    // From the coarsest level down to the one just past `by_distance`, so the first that fits is
    // the coarsest. At 500 m with tolerance 0.001 the limit is 0.5 m: errors of 0.8 at level 2 and
    // 0.3 at level 1 pick level 1. A tile without an error entry does not qualify.
    for (std::size_t level = std::min(levels, rule.errors.size()); level-- > by_distance + 1;) {
        const std::vector<float>& errors = rule.errors[level];
        if (tile < errors.size() && errors[tile] <= rule.tolerance * distance) return level;
    }
    return by_distance;
}

TiledMesh::TiledMesh(std::vector<MeshData> levels, int tiles_per_side, DetailRule rule)
    : rule_(std::move(rule)), tiles_per_side_(std::max(tiles_per_side, 1)) {
    // One detail needs no skirts; several need them as deep as their surfaces part.
    std::optional<TileBorders> borders;
    SkirtDepth skirt_depth;
    if (levels.size() > 1) {
        // Measured before the loop below changes the levels. The function holds `borders` by
        // reference, so it is good only within this constructor.
        borders.emplace(levels, tiles_per_side);
        skirt_depth = [&borders](const glm::vec3& a, const glm::vec3& b) { return borders->skirt_depth(a, b); };
    }
    for (MeshData& data : levels) {
        Level level;
        level.tiles = group_into_tiles(data, tiles_per_side, skirt_depth);
        level.mesh = GpuMesh(data);
        levels_.push_back(std::move(level));
    }
}

// In a grid 4 wide, tile 5 is at column 1, row 1, with neighbours 4, 6, 1 and 9 for sides 0 to 3.
// The test is symmetric between two drawn tiles, so both hang a skirt: which surface is higher can
// change along the edge.
bool needs_skirt(const std::vector<int>& picked, int tiles_per_side, std::size_t tile, int side) {
    const auto n = static_cast<std::size_t>(std::max(tiles_per_side, 1));
    const std::size_t column = tile % n;
    const std::size_t row = tile / n;
    std::size_t neighbour = 0;
    switch (side) {
        case 0: if (column == 0) return false; neighbour = tile - 1; break;
        case 1: if (column + 1 == n) return false; neighbour = tile + 1; break;
        case 2: if (row == 0) return false; neighbour = tile - n; break;
        default: if (row + 1 >= picked.size() / n) return false; neighbour = tile + n; break;
    }
    return neighbour >= picked.size() || picked[neighbour] != picked[tile];
}

void TiledMesh::draw_visible(const glm::mat4& view_projection, const glm::vec3& eye) const {
    if (levels_.empty()) return;
    const std::vector<MeshTile>& outlines = levels_.front().tiles;
    // Scratch written by a const method, as is `ranges_`, so calls on one mesh must not overlap.
    picked_.assign(outlines.size(), kNotDrawn);
    for (std::size_t t = 0; t < outlines.size(); ++t) {
        const MeshTile& outline = outlines[t];
        if (outline.count == 0 || !box_in_view(view_projection, outline.lo, outline.hi)) continue;
        // To the nearest point of the box, so 0 with the eye inside it.
        const float distance = glm::length(glm::clamp(eye, outline.lo, outline.hi) - eye);
        const std::size_t level = pick_detail(rule_, t, distance, levels_.size());
        // A level that came out with no tiles leaves the tile undrawn.
        if (t < levels_[level].tiles.size()) picked_[t] = static_cast<int>(level);
    }
    // Each level's visible tiles in one call, with the skirts where a
    // neighbour is drawn at another detail (or not at all); neighbouring runs
    // of its index buffer make one.
    ranges_.resize(levels_.size());
    for (std::vector<GpuMesh::Range>& r : ranges_) r.clear();
    for (std::size_t t = 0; t < outlines.size(); ++t) {
        if (picked_[t] == kNotDrawn) continue;
        const auto level = static_cast<std::size_t>(picked_[t]);
        const MeshTile& tile = levels_[level].tiles[t];
        // Surface first, then sides in order, as they lie in the index buffer, so that adjoining
        // runs can merge.
        GpuMesh::add_run(ranges_[level], {tile.first, tile.surface});
        for (int side = 0; side < 4; ++side) {
            if (needs_skirt(picked_, tiles_per_side_, t, side)) {
                GpuMesh::add_run(ranges_[level], tile.skirts[static_cast<std::size_t>(side)]);
            }
        }
    }
    for (std::size_t level = 0; level < levels_.size(); ++level) {
        if (!ranges_[level].empty()) levels_[level].mesh.draw(ranges_[level]);
    }
}

}  // namespace av
