#include "platform/render/sky_dome.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/sky.h"
#include "platform/render/sky_floor.h"

namespace av {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 40;
// Sectors of azimuth, so that the three quarters or so of the dome behind and
// beside the camera are not handed to the rasteriser.
constexpr int kSectors = 8;

// Ring elevations in degrees. The horizon's edge is ±0.6°; above it the
// colour follows the square root of the height, which these rings trace to
// within about 2 % of the way from horizon to zenith (a step or two of
// colour). Each ring's edge runs across the whole screen, where a software
// rasteriser shades its blocks of pixels twice, so there are no more.
constexpr float kElevations[] = {-90, -40, -11.5f, -3, -0.6f, 0, 0.6f, 3, 8, 18, 36, 62, 90};

constexpr const char* kDomeVertex = R"(#version 330 core
in vec3 a_position;
uniform mat4 u_view_projection;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
out vec3 v_color;
void main() {
    vec3 d = a_position;
    float h = d.y;
    vec3 above = mix(u_horizon, u_zenith, sqrt(clamp(h, 0.0, 1.0)));
    vec3 below = mix(u_horizon, u_ground, clamp(-h * 5.0, 0.0, 1.0));
    vec3 color = mix(below, above, smoothstep(-0.01, 0.01, h));
    // The glow round the sun: cos^24 of the angle from it.
    float s = max(dot(d, u_sun_direction), 0.0);
    float s8 = s * s;
    s8 *= s8;
    s8 *= s8;
    v_color = color + u_sun_color * (s8 * s8 * s8 * 0.22);
    // On the far plane (z = w), in front of nothing.
    gl_Position = (u_view_projection * vec4(d, 1.0)).xyww;
}
)";

constexpr const char* kDomeFragment = R"(#version 330 core
in vec3 v_color;
out vec4 frag;
void main() {
    frag = vec4(v_color, 1.0);
}
)";

// The sun's disc: a square round its direction, from gl_VertexID alone (a
// strip of four), across twice kSunReach radians; the disc's edge fades out
// between 1.62° and 2.14° from its centre.
constexpr const char* kSunVertex = R"(#version 330 core
uniform mat4 u_view_projection;
uniform vec3 u_sun_direction;
const float kSunReach = 0.038;
out vec2 v_offset;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 d = u_sun_direction;
    vec3 side = normalize(cross(abs(d.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), d));
    vec3 up = cross(d, side);
    v_offset = corner * kSunReach;
    gl_Position = (u_view_projection * vec4(d + (side * corner.x + up * corner.y) * kSunReach, 1.0)).xyww;
}
)";

constexpr const char* kSunFragment = R"(#version 330 core
in vec2 v_offset;
uniform vec3 u_sun_color;
out vec4 frag;
void main() {
    float disc = 1.0 - smoothstep(0.0283, 0.0374, length(v_offset));
    frag = vec4(u_sun_color * (disc * 1.5), 1.0);
}
)";

}  // namespace

SkyDomeMesh make_sky_dome(int segments, int sectors, float floor) {
    // Between two vertices of a ring its edge runs straight, nearer the axis:
    // above the horizon that edge looks higher than the vertices, so the
    // lowest ring is lowered for its edges to reach the floor.
    const float half_segment = kPi / static_cast<float>(segments);
    std::vector<float> rings{std::min(floor, std::atan(std::tan(floor) * std::cos(half_segment)))};
    for (const float elevation : kElevations) {
        const float e = elevation * kPi / 180.0f;
        if (e > rings.front()) rings.push_back(e);
    }
    SkyDomeMesh dome;
    MeshData& m = dome.mesh;
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const float e : rings) {
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            MeshVertex v;
            v.position = {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
            m.vertices.push_back(v);
        }
    }
    const int n = std::clamp(sectors, 1, segments);
    for (int sector = 0; sector < n; ++sector) {
        MeshTile run;
        run.first = m.indices.size();
        run.lo = glm::vec3(1.0f);
        run.hi = glm::vec3(-1.0f);
        const auto begin = static_cast<std::uint32_t>(segments * sector / n);
        const auto end = static_cast<std::uint32_t>(segments * (sector + 1) / n);
        for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
            for (std::uint32_t i = begin; i < end; ++i) {
                const std::uint32_t a = r * columns + i;
                const std::uint32_t b = a + columns;
                m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
                for (const std::uint32_t v : {a, a + 1, b, b + 1}) {
                    run.lo = glm::min(run.lo, m.vertices[v].position);
                    run.hi = glm::max(run.hi, m.vertices[v].position);
                }
            }
        }
        run.count = m.indices.size() - run.first;
        dome.sectors.push_back(run);
    }
    return dome;
}

SkyDome::Uniforms SkyDome::uniforms_of(const Shader& s) {
    return {s.uniform("u_view_projection"), s.uniform("u_zenith"),        s.uniform("u_horizon"),
            s.uniform("u_ground"),          s.uniform("u_sun_direction"), s.uniform("u_sun_color")};
}

SkyDome::SkyDome()
    : dome_shader_("sky", kDomeVertex, kDomeFragment, {"a_position"}),
      sun_shader_("sun", kSunVertex, kSunFragment, {}),
      dome_uniform_(uniforms_of(dome_shader_)),
      sun_uniform_(uniforms_of(sun_shader_)),
      dome_(make_sky_dome(kSegments, kSectors, kStraightDown)),
      dome_mesh_(dome_.mesh) {
    gl::GenVertexArrays(1, &empty_vao_);
}

SkyDome::~SkyDome() {
    if (empty_vao_) gl::DeleteVertexArrays(1, &empty_vao_);
}

void SkyDome::draw(const glm::mat4& rotation_view_projection, const Sky& sky, const DepthHalf& depth, float floor) {
    if (floor != floor_) {
        dome_ = make_sky_dome(kSegments, kSectors, floor);
        dome_mesh_.stream(dome_.mesh);
        floor_ = floor;
    }
    const glm::vec3 sun = sky.sun();
    auto use = [&](const Shader& shader, const Uniforms& u) {
        shader.use();
        gl::UniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(rotation_view_projection));
        set_uniform(u.zenith, sky.zenith_color);
        set_uniform(u.horizon, sky.horizon_color);
        set_uniform(u.ground, sky.ground_color);
        set_uniform(u.sun_direction, sun);
        set_uniform(u.sun_color, sky.sun_color);
    };
    gl::DepthFunc(depth.nearer_or_same());
    gl::Disable(GL_CULL_FACE);
    if (dome_shader_.valid()) {
        // Its far depth replaces the last frame's, which the next frame could not tell from its own.
        gl::DepthMask(GL_TRUE);
        use(dome_shader_, dome_uniform_);
        in_view_.clear();
        for (const MeshTile& sector : dome_.sectors) {
            if (box_in_view(rotation_view_projection, sector.lo, sector.hi)) GpuMesh::add_run(in_view_, {sector.first, sector.count});
        }
        dome_mesh_.draw(in_view_);
    }
    gl::DepthMask(GL_FALSE);
    if (sun_shader_.valid()) {
        // The disc adds its light to the sky behind it.
        use(sun_shader_, sun_uniform_);
        gl::Enable(GL_BLEND);
        gl::BlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        gl::BindVertexArray(empty_vao_);
        gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl::Disable(GL_BLEND);
    }
    gl::DepthMask(GL_TRUE);
}

}  // namespace av
