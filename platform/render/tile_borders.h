#pragma once
// The surfaces of the details of one tiled mesh along the lines between its
// tiles. Where neighbouring tiles are drawn at different details, their edges
// part along those lines, and a skirt hanging from the higher one closes the
// gap; this tells how deep that skirt must hang, so that it covers the gap
// and no more (a deeper one costs a software rasteriser the pixels it covers,
// though the ground in front of it hides them).

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/mesh_data.h"

namespace av {

class TileBorders {
public:
    /// How far a skirt reaches below the lowest surface (m): room for rounding.
    static constexpr float kMargin = 0.5f;

    /// `levels`: the same surface at each detail, over the same x/z extent,
    /// cut into `tiles_per_side` × `tiles_per_side` tiles.
    TileBorders(const std::vector<MeshData>& levels, int tiles_per_side);

    /// The depth below the edge from `a` to `b` (on a line between tiles) that
    /// reaches the lowest of the levels' surfaces along it, and kMargin more;
    /// kMargin where the edge lies on no such line or no level is there.
    float skirt_depth(const glm::vec3& a, const glm::vec3& b) const;

private:
    // An edge of some level lying on a line between tiles: from t0 to t1
    // along the line, at heights y0 and y1.
    struct Span {
        float t0, t1, y0, y1;
    };
    // The line an edge lies on and the tile side along it, if any.
    struct Place {
        std::size_t line;  // x lines first (x = const, t along z), then z lines
        std::size_t side;  // which tile's length along the line
        bool along_z;      // an x line
        float t(const glm::vec3& p) const { return along_z ? p.z : p.x; }
    };

    bool place_of(const glm::vec3& a, const glm::vec3& b, Place& place) const;
    // The tile side that `t` along a line (x lines: along z) lies in.
    std::size_t side_at(float t, bool along_z) const;
    // The lowest height of `spans` at `t` along their line, if any holds it.
    bool lowest_at(const std::vector<Span>& spans, float t, float& low) const;

    glm::vec3 lo_{0.0f};
    glm::vec3 hi_{0.0f};
    int tiles_ = 1;
    // spans_[line * tiles_ + side]: the spans overlapping that tile side.
    std::vector<std::vector<Span>> spans_;
};

}  // namespace av
