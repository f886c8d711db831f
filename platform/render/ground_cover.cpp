#include "platform/render/ground_cover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace av {
namespace {

// sin of about 0.1°: how far a cover's axes may lean.
constexpr float kUprightLean = 0.0017f;
constexpr float kShortestSide = 0.001f;
// Vertices made on a cover's outline closer than this (m, across the ground)
// are one, however they were worked out.
constexpr float kSamePoint = 0.002f;
// The size (m) of the cells the vertex index sorts points into: a point and
// its neighbours within kSamePoint are never more than one cell apart.
constexpr float kPointCell = 0.01f;
// A corner this close to a cover's line (m) is taken to be on it: cutting a
// few millimetres from a vertex would leave slivers.
constexpr float kOnLine = 0.005f;
// Pieces smaller than this (m² across the ground) are no overlap.
constexpr float kLeastArea = 1e-6f;

/// A convex polygon: a triangle cut by up to four lines has at most seven corners.
struct Polygon {
    std::array<MeshVertex, 8> corners;
    int count = 0;
    void add(const MeshVertex& v) { corners[static_cast<std::size_t>(count++)] = v; }
};

/// A line across the ground: the cover is on the side where `side` ≤ 0.
struct Edge {
    glm::vec2 normal;
    float offset;
    float side(const glm::vec3& p) const {
        const float s = glm::dot(glm::vec2(p.x, p.z), normal) - offset;
        return std::abs(s) < kOnLine ? 0.0f : s;
    }
};

MeshVertex between(const MeshVertex& a, const MeshVertex& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.normal, b.normal, t), glm::mix(a.color, b.color, t)};
}

/// Twice the signed area of a triangle across the ground.
float twice_area(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
}

float ground_area(const Polygon& p) {
    float twice = 0.0f;
    for (int i = 0; i < p.count; ++i) {
        const glm::vec3& a = p.corners[static_cast<std::size_t>(i)].position;
        const glm::vec3& b = p.corners[static_cast<std::size_t>((i + 1) % p.count)].position;
        twice += a.x * b.z - b.x * a.z;
    }
    return std::abs(twice) * 0.5f;
}

/// Splits `p` along `edge` into the part on the cover's side and the part
/// beyond it; corners on the line belong to both. Both keep `p`'s order.
void split(const Polygon& p, const Edge& edge, Polygon& inside, Polygon& beyond) {
    inside.count = beyond.count = 0;
    for (int i = 0; i < p.count; ++i) {
        const MeshVertex& a = p.corners[static_cast<std::size_t>(i)];
        const MeshVertex& b = p.corners[static_cast<std::size_t>((i + 1) % p.count)];
        const float sa = edge.side(a.position);
        const float sb = edge.side(b.position);
        if (sa <= 0.0f) inside.add(a);
        if (sa >= 0.0f) beyond.add(a);
        if ((sa < 0.0f && sb > 0.0f) || (sa > 0.0f && sb < 0.0f)) {
            const MeshVertex cut = between(a, b, sa / (sa - sb));
            inside.add(cut);
            beyond.add(cut);
        }
    }
}

/// The four lines round a cover's footprint.
std::array<Edge, 4> outline(const GroundCover& c) {
    const glm::vec2 centre{c.centre.x, c.centre.z};
    auto edge = [&](glm::vec2 n, float half) { return Edge{n, glm::dot(centre, n) + half}; };
    return {edge(c.x_axis, c.half.x), edge(-c.x_axis, c.half.x), edge(c.z_axis, c.half.z), edge(-c.z_axis, c.half.z)};
}

/// The vertices of a mesh found by where they stand on the ground, so that
/// a point made twice (by the two triangles that share an edge) is one vertex.
class VertexIndex {
public:
    explicit VertexIndex(MeshData& mesh) : mesh_(mesh) {
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) insert(static_cast<std::uint32_t>(i));
    }

    /// The vertex at `v`'s place, else `v` added; `made` collects the vertices added.
    std::uint32_t find_or_add(const MeshVertex& v, std::vector<std::uint32_t>& made) {
        const auto [cx, cz] = cell(v.position);
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
            for (std::int64_t dx = -1; dx <= 1; ++dx) {
                const auto it = cells_.find(key(cx + dx, cz + dz));
                if (it == cells_.end()) continue;
                for (const std::uint32_t i : it->second) {
                    const glm::vec3 d = mesh_.vertices[i].position - v.position;
                    if (std::abs(d.x) <= kSamePoint && std::abs(d.z) <= kSamePoint && std::abs(d.y) <= kSamePoint) return i;
                }
            }
        }
        mesh_.vertices.push_back(v);
        const auto added = static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
        insert(added);
        made.push_back(added);
        return added;
    }

private:
    static std::pair<std::int64_t, std::int64_t> cell(const glm::vec3& p) {
        return {static_cast<std::int64_t>(std::floor(p.x / kPointCell)), static_cast<std::int64_t>(std::floor(p.z / kPointCell))};
    }
    static std::uint64_t key(std::int64_t x, std::int64_t z) {
        return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(z) & 0xffffffffu);
    }
    void insert(std::uint32_t i) {
        const auto [cx, cz] = cell(mesh_.vertices[i].position);
        cells_[key(cx, cz)].push_back(i);
    }

    MeshData& mesh_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
};

/// Where `p` lies along the edge from `a` to `b` across the ground (0..1), if
/// strictly inside it.
std::optional<float> along_edge(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec2 ab{b.x - a.x, b.z - a.z};
    const glm::vec2 ap{p.x - a.x, p.z - a.z};
    const float length2 = glm::dot(ab, ab);
    if (length2 <= 0.0f) return std::nullopt;
    const float t = glm::dot(ap, ab) / length2;
    const float reach = kSamePoint / std::sqrt(length2);
    if (t <= reach || t >= 1.0f - reach) return std::nullopt;
    const glm::vec2 off = ap - ab * t;
    if (glm::dot(off, off) > kSamePoint * kSamePoint) return std::nullopt;
    return t;
}

/// Splits every triangle of `indices` that has one of `points` inside an edge
/// (a T-junction, where pixels may fall through between the triangles) into a
/// fan through those points: from the opposite corner where they are on one
/// edge, else round the triangle's centre.
void mend_junctions(MeshData& ground, std::vector<std::uint32_t>& indices, const std::vector<std::uint32_t>& points) {
    if (points.empty()) return;
    glm::vec2 lo{INFINITY}, hi{-INFINITY};
    for (const std::uint32_t i : points) {
        const glm::vec3& p = ground.vertices[i].position;
        lo = glm::min(lo, glm::vec2(p.x, p.z) - kSamePoint);
        hi = glm::max(hi, glm::vec2(p.x, p.z) + kSamePoint);
    }
    std::vector<std::uint32_t> mended;
    mended.reserve(indices.size());
    std::vector<std::pair<float, std::uint32_t>> on_edge;
    std::vector<std::uint32_t> ring;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t tri[3] = {indices[t], indices[t + 1], indices[t + 2]};
        glm::vec2 tlo{INFINITY}, thi{-INFINITY};
        for (const std::uint32_t i : tri) {
            const glm::vec3& p = ground.vertices[i].position;
            tlo = glm::min(tlo, glm::vec2(p.x, p.z));
            thi = glm::max(thi, glm::vec2(p.x, p.z));
        }
        ring.clear();
        std::size_t corner_at[3] = {0, 0, 0};  // where the corners are in the ring
        int edges_with_points = 0;
        int edge_with_points = 0;
        if (tlo.x <= hi.x && thi.x >= lo.x && tlo.y <= hi.y && thi.y >= lo.y) {
            for (int e = 0; e < 3; ++e) {
                const glm::vec3& a = ground.vertices[tri[e]].position;
                const glm::vec3& b = ground.vertices[tri[(e + 1) % 3]].position;
                on_edge.clear();
                for (const std::uint32_t i : points) {
                    if (const std::optional<float> at = along_edge(a, b, ground.vertices[i].position)) on_edge.emplace_back(*at, i);
                }
                std::sort(on_edge.begin(), on_edge.end());
                if (!on_edge.empty()) {
                    ++edges_with_points;
                    edge_with_points = e;
                }
                corner_at[e] = ring.size();
                ring.push_back(tri[e]);
                for (const auto& [at, i] : on_edge) ring.push_back(i);
            }
        }
        const MeshVertex& a = ground.vertices[tri[0]];
        const MeshVertex& b = ground.vertices[tri[1]];
        const MeshVertex& c = ground.vertices[tri[2]];
        // The fan's hub: the corner facing the one edge with points (it skips
        // the two sides of the ring that meet there), else the centre.
        const bool from_corner = edges_with_points == 1;
        const std::size_t hub_at = corner_at[(edge_with_points + 2) % 3];
        const MeshVertex hub = from_corner ? ground.vertices[ring[hub_at]] : between(between(a, b, 0.5f), c, 1.0f / 3.0f);
        const std::size_t first = from_corner ? hub_at + 1 : 0;
        const std::size_t pieces = from_corner ? ring.size() - 2 : ring.size();
        // A sliver thinner than the points' tolerance is left as it is: its fan could turn over.
        const float winding = twice_area(a.position, b.position, c.position);
        bool fans = ring.size() > 3;
        for (std::size_t k = first; fans && k < first + pieces; ++k) {
            const float piece = twice_area(hub.position, ground.vertices[ring[k % ring.size()]].position,
                                           ground.vertices[ring[(k + 1) % ring.size()]].position);
            fans = piece * winding > 0.0f;
        }
        if (!fans) {
            mended.insert(mended.end(), tri, tri + 3);
            continue;
        }
        std::uint32_t middle = from_corner ? ring[hub_at] : 0;
        if (!from_corner) {
            ground.vertices.push_back(hub);
            middle = static_cast<std::uint32_t>(ground.vertices.size() - 1);
        }
        for (std::size_t k = first; k < first + pieces; ++k) {
            mended.insert(mended.end(), {middle, ring[k % ring.size()], ring[(k + 1) % ring.size()]});
        }
    }
    indices.swap(mended);
}

/// Cuts the triangles of `indices` by one cover into `out`; false when none was cut.
bool cut_by(MeshData& ground, const std::vector<std::uint32_t>& indices, const GroundCover& cover,
            std::optional<VertexIndex>& index, std::vector<std::uint32_t>& out) {
    const std::array<Edge, 4> edges = outline(cover);
    const glm::vec2 reach = glm::abs(cover.x_axis) * cover.half.x + glm::abs(cover.z_axis) * cover.half.z;
    const float top = cover.centre.y + cover.half.y;
    const float bottom = cover.centre.y - cover.half.y - kCoverSlack;
    bool any = false;
    std::vector<std::uint32_t> made;
    out.clear();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t* tri = &indices[t];
        Polygon rest;
        glm::vec2 lo{INFINITY}, hi{-INFINITY};
        for (int k = 0; k < 3; ++k) {
            const MeshVertex& v = ground.vertices[tri[k]];
            rest.add(v);
            lo = glm::min(lo, glm::vec2(v.position.x, v.position.z));
            hi = glm::max(hi, glm::vec2(v.position.x, v.position.z));
        }
        const bool apart = lo.x >= cover.centre.x + reach.x || hi.x <= cover.centre.x - reach.x ||
                           lo.y >= cover.centre.z + reach.y || hi.y <= cover.centre.z - reach.y;
        std::array<Polygon, 4> pieces;
        int kept = 0;
        bool overlaps = !apart;
        for (std::size_t e = 0; overlaps && e < edges.size(); ++e) {
            Polygon inside;
            split(rest, edges[e], inside, pieces[static_cast<std::size_t>(kept)]);
            if (ground_area(pieces[static_cast<std::size_t>(kept)]) > kLeastArea) ++kept;
            rest = inside;
            overlaps = rest.count >= 3 && ground_area(rest) > kLeastArea;
        }
        for (int k = 0; overlaps && k < rest.count; ++k) {
            const float y = rest.corners[static_cast<std::size_t>(k)].position.y;
            overlaps = y >= bottom && y <= top;
        }
        if (!overlaps) {
            out.insert(out.end(), tri, tri + 3);
            continue;
        }
        any = true;
        if (!index) index.emplace(ground);
        for (int p = 0; p < kept; ++p) {
            const Polygon& piece = pieces[static_cast<std::size_t>(p)];
            std::array<std::uint32_t, 8> at{};
            for (int k = 0; k < piece.count; ++k) {
                at[static_cast<std::size_t>(k)] = index->find_or_add(piece.corners[static_cast<std::size_t>(k)], made);
            }
            for (int k = 1; k + 1 < piece.count; ++k) {
                const std::uint32_t a = at[0], b = at[static_cast<std::size_t>(k)], c = at[static_cast<std::size_t>(k + 1)];
                if (a != b && b != c && a != c) out.insert(out.end(), {a, b, c});
            }
        }
    }
    // The lines round the cover cross the triangles beside the cut ones too.
    mend_junctions(ground, out, made);
    return any;
}

}  // namespace

std::optional<GroundCover> ground_cover(const glm::mat4& model) {
    const glm::vec3 x(model[0]), y(model[1]), z(model[2]);
    const float lx = glm::length(x), ly = glm::length(y), lz = glm::length(z);
    if (lx < kShortestSide || ly < kShortestSide || lz < kShortestSide) return std::nullopt;
    if (y.y / ly < 1.0f - kUprightLean * kUprightLean || std::abs(x.y) / lx > kUprightLean ||
        std::abs(z.y) / lz > kUprightLean) {
        return std::nullopt;
    }
    const glm::vec2 x_axis = glm::normalize(glm::vec2(x.x, x.z));
    const glm::vec2 z_axis = glm::normalize(glm::vec2(z.x, z.z));
    if (std::abs(glm::dot(x_axis, z_axis)) > kUprightLean) return std::nullopt;  // sheared
    return GroundCover{glm::vec3(model[3]), glm::vec3(lx, ly, lz) * 0.5f, x_axis, z_axis};
}

void cut_out_covered(MeshData& ground, const std::vector<GroundCover>& covers) {
    std::optional<VertexIndex> index;  // made once a triangle is cut
    std::vector<std::uint32_t> cut;
    for (const GroundCover& cover : covers) {
        if (cut_by(ground, ground.indices, cover, index, cut)) ground.indices.swap(cut);
    }
}

}  // namespace av
