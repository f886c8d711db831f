#include "platform/render/scene_pass.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/world.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sky.h"

namespace av {
namespace {

// A triangle that covers the screen, made from gl_VertexID alone. The view
// direction is found at its corners: on the far plane it is linear across the
// screen, so the interpolation is exact and each pixel only normalises it.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 u_inverse_view_projection;
uniform vec3 u_sun_direction;
out vec3 v_direction;
out float v_sunward;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far_point = u_inverse_view_projection * vec4(p, 1.0, 1.0);
    v_direction = far_point.xyz / far_point.w;
    v_sunward = dot(v_direction, u_sun_direction);  // linear too: each pixel only scales it
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 v_direction;
in float v_sunward;
out vec4 frag;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_color;
void main() {
    float to_unit = inversesqrt(dot(v_direction, v_direction));
    float h = v_direction.y * to_unit;
    vec3 above = mix(u_horizon, u_zenith, sqrt(clamp(h, 0.0, 1.0)));
    vec3 below = mix(u_horizon, u_ground, clamp(-h * 5.0, 0.0, 1.0));
    vec3 color = mix(below, above, smoothstep(-0.01, 0.01, h));
    float s = max(v_sunward * to_unit, 0.0);
    float s8 = s * s;
    s8 *= s8;
    s8 *= s8;
    color += u_sun_color * (smoothstep(0.9993, 0.9996, s) * 1.5 + s8 * s8 * s8 * 0.22);  // s^24
    // A little noise against banding in the gradient (interleaved gradient noise).
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    frag = vec4(color + (noise - 0.5) / 255.0, 1.0);
}
)";

// The mesh shader after its #version and MODE lines (see kLit...). Lit
// surfaces are lit at their vertices, on both faces (planes and terrain
// skirts are seen from either side). A terrain's fog is found at its vertices
// too: its cells are small against the fog's distances, while a lit box (a
// runway) may be long and has its fog found at each pixel.
constexpr const char* kMeshVertex = R"(
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform vec3 u_camera;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_ground;
uniform vec2 u_fog;  // start, end (m)
uniform vec4 u_color;
uniform vec3 u_horizon;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_light_front;
out vec3 v_light_back;
out float v_fog;

vec3 light(vec3 n) {
    float diffuse = max(dot(n, u_sun_direction), 0.0);
    vec3 ambient = mix(u_ground * 0.6, u_ambient, n.y * 0.5 + 0.5);
    return ambient + u_sun_color * diffuse * 0.85;
}

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_color = a_color;
    vec3 n = normalize(v_normal);
    v_light_front = light(n);
    v_light_back = light(-n);
    float fog = clamp((length(u_camera - world.xyz) - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
    v_fog = fog * fog * (3.0 - 2.0 * fog);
#if MODE == 3
    // A terrain is seen from above only (its back faces are culled): its
    // colour is found whole here, and each pixel only takes it on.
    vec4 base = a_color * u_color;
    v_color = vec4(mix(base.rgb * v_light_front, u_horizon, v_fog), base.a);
#endif
    gl_Position = u_view_projection * world;
}
)";

// Its fragment stage: one program per mode, as a software rasteriser runs
// both sides of a branch.
constexpr const char* kMeshFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec3 v_light_front;
in vec3 v_light_back;
in float v_fog;
out vec4 frag;
uniform vec4 u_color;
uniform vec3 u_camera;
uniform float u_time;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_ground;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec2 u_fog;  // start, end (m)

vec3 sky_along(vec3 d) {
    return mix(u_horizon, u_zenith, pow(clamp(d.y, 0.0, 1.0), 0.5));
}

void main() {
    vec4 base = v_color * u_color;
#if MODE == 1
    frag = base;
#elif MODE == 3
    frag = v_color;
#else
    vec3 to_camera = u_camera - v_world;
    float distance = length(to_camera);
    vec3 color;
    float alpha = base.a;
#if MODE == 2
    vec3 view = to_camera / max(distance, 1e-4);
    vec3 n;
    // Ripples: a few travelling waves tilt the surface normal.
    vec2 p = v_world.xz;
    vec2 slope = vec2(0.0);
    slope += vec2(0.13, 0.05) * cos(dot(p, vec2(0.13, 0.05)) * 6.0 + u_time * 1.3);
    slope += vec2(-0.04, 0.11) * cos(dot(p, vec2(-0.04, 0.11)) * 7.0 + u_time * 1.7);
    slope += vec2(0.07, -0.09) * cos(dot(p, vec2(0.07, -0.09)) * 11.0 + u_time * 2.3);
    // Far off the ripples are finer than a pixel: let them fade into a calm surface.
    float calm = exp(-distance / 250.0);
    n = normalize(vec3(-slope.x * 0.35 * calm, 1.0, -slope.y * 0.35 * calm));
    vec3 reflected = reflect(-view, n);
    float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, view), 0.0), 5.0);
    vec3 body = base.rgb * (u_ambient + u_sun_color * max(dot(n, u_sun_direction), 0.0) * 0.4);
    color = mix(body, sky_along(reflected), fresnel);
    color += u_sun_color * pow(max(dot(reflected, u_sun_direction), 0.0), 180.0) * 1.2;
    alpha = mix(base.a, 1.0, fresnel);
#else
    color = base.rgb * (gl_FrontFacing ? v_light_front : v_light_back);
#endif
    float fog = clamp((distance - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
    frag = vec4(mix(color, u_horizon, fog * fog * (3.0 - 2.0 * fog)), alpha);
#endif
}
)";

// A terrain is drawn in tiles (those out of the view are not drawn) at three
// details by distance: at most 128 cells per side near the camera (finer grids
// are drawn from every n-th sample), then 64, then 32.
constexpr int kTerrainTiles = 16;
constexpr int kTerrainCells[] = {128, 64, 32};
const std::vector<float> kTerrainDetailRanges{500.0f, 1200.0f};

TiledMesh make_terrain_tiles(const TerrainCollider& collider, const TerrainPalette& palette) {
    std::vector<MeshData> levels;
    for (const int cells : kTerrainCells) levels.push_back(make_terrain(collider, palette, cells));
    return TiledMesh(std::move(levels), kTerrainTiles, kTerrainDetailRanges);
}

// The mesh programs, by what a surface needs.
constexpr int kLit = 0;
constexpr int kUnlit = 1;
constexpr int kWater = 2;
constexpr int kTerrain = 3;

std::string mode_lines(int mode) { return "#version 330 core\n#define MODE " + std::to_string(mode) + "\n"; }

template <class T>
T* live(const SceneObject& o) {
    T* c = o.get_component<T>();
    return c && c->is_live() ? c : nullptr;
}

const Sky* find_sky(SceneObject& o) {
    if (!o.active_in_hierarchy()) return nullptr;
    if (const Sky* s = live<Sky>(o)) return s;
    for (SceneObject* child : o.children()) {
        if (const Sky* s = find_sky(*child)) return s;
    }
    return nullptr;
}

TerrainPalette palette_of(const MeshRenderer& r) {
    TerrainPalette p;
    p.ground = glm::vec3(r.color);
    p.rock = r.rock_color;
    p.sand_height = r.sand_height;
    p.snow_height = r.snow_height;
    return p;
}

bool same(const TerrainPalette& a, const TerrainPalette& b) {
    return a.ground == b.ground && a.rock == b.rock && a.sand == b.sand && a.snow == b.snow &&
           a.sand_height == b.sand_height && a.snow_height == b.snow_height;
}

void set(GLint location, const glm::vec3& v) { gl::Uniform3fv(location, 1, glm::value_ptr(v)); }

glm::vec3 sun_of(const Sky& sky) {
    return glm::length(sky.sun_direction) > 0.0f ? glm::normalize(sky.sun_direction) : glm::vec3(0, 1, 0);
}

}  // namespace

ScenePass::MeshProgram::MeshProgram(const char* name, int mode)
    : shader(name, (mode_lines(mode) + kMeshVertex).c_str(), (mode_lines(mode) + kMeshFragment).c_str(),
             {"a_position", "a_normal", "a_color"}),
      model(shader.uniform("u_model")),
      view_projection(shader.uniform("u_view_projection")),
      normal_matrix(shader.uniform("u_normal_matrix")),
      color(shader.uniform("u_color")),
      camera(shader.uniform("u_camera")),
      time(shader.uniform("u_time")),
      sun_direction(shader.uniform("u_sun_direction")),
      sun_color(shader.uniform("u_sun_color")),
      ambient(shader.uniform("u_ambient")),
      ground(shader.uniform("u_ground")),
      horizon(shader.uniform("u_horizon")),
      zenith(shader.uniform("u_zenith")),
      fog(shader.uniform("u_fog")) {}

ScenePass::ScenePass()
    : sky_shader_("sky", kSkyVertex, kSkyFragment, {}),
      mesh_programs_{MeshProgram("mesh (lit)", kLit), MeshProgram("mesh (unlit)", kUnlit),
                     MeshProgram("mesh (water)", kWater), MeshProgram("mesh (terrain)", kTerrain)},
      box_(make_box()),
      cylinder_(make_cylinder(28, 1.0f)),
      cone_(make_cylinder(28, 0.0f)),
      sphere_(make_sphere(28, 16)),
      plane_(make_plane()),
      ring_(make_ring(40, 10, MeshRenderer::kRingBand)) {
    sky_uniform_ = {sky_shader_.uniform("u_inverse_view_projection"), sky_shader_.uniform("u_zenith"),
                    sky_shader_.uniform("u_horizon"), sky_shader_.uniform("u_ground"),
                    sky_shader_.uniform("u_sun_direction"), sky_shader_.uniform("u_sun_color")};
    gl::GenVertexArrays(1, &empty_vao_);
}

ScenePass::~ScenePass() {
    if (empty_vao_) gl::DeleteVertexArrays(1, &empty_vao_);
}

void ScenePass::draw(World& world, const Camera* camera, int width, int height) {
    ++frame_;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const Camera fallback;
    const glm::mat4 view = camera ? camera->view_matrix() : glm::mat4(1.0f);
    const glm::mat4 projection = (camera ? *camera : fallback).projection_matrix(aspect);
    const glm::vec3 eye = glm::vec3(glm::inverse(view)[3]);
    view_projection_ = projection * view;
    eye_ = eye;

    const Sky defaults;
    const Sky* found = nullptr;
    for (SceneObject* root : world.roots()) {
        if ((found = find_sky(*root))) break;
    }
    const Sky& sky = found ? *found : defaults;

    solid_.clear();
    see_through_.clear();
    if (camera) {
        for (SceneObject* root : world.roots()) gather(*root, eye);
    }
    // Solids by program (fewer switches), the terrain after the meshes on it so
    // that the depth test spares its shading wherever they cover it.
    std::stable_sort(solid_.begin(), solid_.end(), [](const Item& a, const Item& b) {
        return std::pair(a.mode, a.tiles != nullptr) < std::pair(b.mode, b.tiles != nullptr);
    });
    std::sort(see_through_.begin(), see_through_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    if (!solid_.empty() || !see_through_.empty()) set_frame_uniforms(world, eye, sky);

    // The world is left-handed: a surface facing the camera winds clockwise on the screen.
    gl::FrontFace(GL_CW);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    if (!solid_.empty()) {
        gl::DepthFunc(GL_LESS);
        draw_items(solid_, false);
    }
    // The sky after the solid meshes, only where they left the far plane: the
    // depth test spares its shading wherever the ground covers it.
    draw_sky(view, projection, sky);
    if (!see_through_.empty()) {
        gl::DepthFunc(GL_LESS);
        gl::Enable(GL_BLEND);
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl::DepthMask(GL_FALSE);
        draw_items(see_through_, true);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }
    gl::Disable(GL_DEPTH_TEST);

    // Terrain meshes not drawn this frame belong to objects that went away.
    std::erase_if(terrains_, [&](const TerrainMesh& t) { return t.used_on_frame != frame_; });
}

void ScenePass::set_frame_uniforms(World& world, const glm::vec3& eye, const Sky& sky) {
    for (const MeshProgram& m : mesh_programs_) {
        if (!m.shader.valid()) continue;
        m.shader.use();
        gl::UniformMatrix4fv(m.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection_));
        set(m.camera, eye);
        gl::Uniform1f(m.time, static_cast<float>(world.time()));
        set(m.sun_direction, sun_of(sky));
        set(m.sun_color, sky.sun_color);
        set(m.ambient, sky.ambient_color);
        set(m.ground, sky.ground_color);
        set(m.horizon, sky.horizon_color);
        set(m.zenith, sky.zenith_color);
        gl::Uniform2f(m.fog, sky.fog_start, sky.fog_end);
    }
}

void ScenePass::draw_sky(const glm::mat4& view, const glm::mat4& projection, const Sky& sky) {
    if (!sky_shader_.valid()) return;
    glm::mat4 rotation_only = view;
    rotation_only[3] = glm::vec4(0, 0, 0, 1);
    const glm::mat4 inverse = glm::inverse(projection * rotation_only);
    sky_shader_.use();
    gl::UniformMatrix4fv(sky_uniform_.inverse_view_projection, 1, GL_FALSE, glm::value_ptr(inverse));
    set(sky_uniform_.zenith, sky.zenith_color);
    set(sky_uniform_.horizon, sky.horizon_color);
    set(sky_uniform_.ground, sky.ground_color);
    set(sky_uniform_.sun_direction, sun_of(sky));
    set(sky_uniform_.sun_color, sky.sun_color);
    gl::DepthFunc(GL_LEQUAL);  // the sky lies on the far plane
    gl::DepthMask(GL_FALSE);
    gl::BindVertexArray(empty_vao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::DepthMask(GL_TRUE);
}

void ScenePass::gather(SceneObject& object, const glm::vec3& eye) {
    if (!object.active_in_hierarchy()) return;
    const MeshRenderer* r = live<MeshRenderer>(object);
    if (r && r->shown()) {
        const MeshData* mesh = nullptr;
        const TiledMesh* tiles = nullptr;
        glm::mat4 model(1.0f);
        if (r->shape == MeshRenderer::Shape::Terrain) {
            tiles = terrain_mesh(*r);
        } else {
            switch (r->shape) {
                case MeshRenderer::Shape::Box: mesh = &box_; break;
                case MeshRenderer::Shape::Cylinder: mesh = &cylinder_; break;
                case MeshRenderer::Shape::Cone: mesh = &cone_; break;
                case MeshRenderer::Shape::Sphere: mesh = &sphere_; break;
                case MeshRenderer::Shape::Ring: mesh = &ring_; break;
                default: mesh = &plane_; break;
            }
            const Transform& t = object.transform();
            model = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
                    glm::scale(glm::mat4(1.0f), t.lossy_scale());
            model = glm::translate(model, r->center);
            model = glm::scale(model, r->size);
        }
        if (mesh || tiles) {
            const bool see_through = r->shown_color().a < 1.0f || r->shape == MeshRenderer::Shape::Water;
            const float distance = glm::length(glm::vec3(model[3]) - eye);
            int mode = r->unlit ? kUnlit : kLit;
            if (r->shape == MeshRenderer::Shape::Water) mode = kWater;
            if (tiles && !r->unlit) mode = kTerrain;
            (see_through ? see_through_ : solid_).push_back({r, mesh, tiles, model, distance, mode});
        }
    }
    for (SceneObject* child : object.children()) gather(*child, eye);
}

const TiledMesh* ScenePass::terrain_mesh(const MeshRenderer& renderer) {
    const auto* collider = renderer.object().get_component<TerrainCollider>();
    if (!collider) return nullptr;
    const std::uint64_t revision = collider->shape().revision;
    const TerrainPalette palette = palette_of(renderer);
    for (TerrainMesh& t : terrains_) {
        if (t.owner.get() != &renderer) continue;
        if (t.collider != collider || t.revision != revision || !same(t.palette, palette)) {
            t.mesh = make_terrain_tiles(*collider, palette);
            t.collider = collider;
            t.revision = revision;
            t.palette = palette;
        }
        t.used_on_frame = frame_;
        return &t.mesh;
    }
    terrains_.push_back({&renderer, collider, revision, palette,
                         make_terrain_tiles(*collider, palette), frame_});
    return &terrains_.back().mesh;
}

void ScenePass::batch_items(const std::vector<Item>& items, bool see_through) {
    batch_.vertices.clear();
    batch_.indices.clear();
    runs_.clear();
    for (const Item& item : items) {
        const MeshRenderer& r = *item.renderer;
        const bool two_sided = r.shape == MeshRenderer::Shape::Plane || r.shape == MeshRenderer::Shape::Water || see_through;
        // A terrain is culled too: its skirts (between tiles of different
        // detail) face out of their tile, towards the side the gap is seen from.
        if (item.tiles) {
            runs_.push_back({&item, 0, 0, see_through});
            continue;
        }
        const Run* last = runs_.empty() ? nullptr : &runs_.back();
        if (!last || last->first->tiles || last->first->mode != item.mode || last->two_sided != two_sided) {
            runs_.push_back({&item, batch_.indices.size(), 0, two_sided});
        }
        const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(item.model));
        const glm::vec4 color = r.shown_color();
        const auto base = static_cast<std::uint32_t>(batch_.vertices.size());
        for (const MeshVertex& v : item.shape->vertices) {
            batch_.vertices.push_back({glm::vec3(item.model * glm::vec4(v.position, 1.0f)), normal_matrix * v.normal, v.color * color});
        }
        for (const std::uint32_t i : item.shape->indices) batch_.indices.push_back(base + i);
        runs_.back().index_count += item.shape->indices.size();
    }
    if (!batch_.indices.empty()) batch_mesh_.stream(batch_);
}

void ScenePass::draw_items(const std::vector<Item>& items, bool see_through) {
    batch_items(items, see_through);
    const MeshProgram* in_use = nullptr;
    const glm::mat4 identity(1.0f);
    const glm::mat3 identity3(1.0f);
    for (const Run& run : runs_) {
        const MeshProgram& m = mesh_programs_[static_cast<std::size_t>(run.first->mode)];
        if (!m.shader.valid()) continue;
        if (&m != in_use) {
            m.shader.use();
            in_use = &m;
        }
        if (run.two_sided) gl::Disable(GL_CULL_FACE);
        else gl::Enable(GL_CULL_FACE);
        gl::UniformMatrix4fv(m.model, 1, GL_FALSE, glm::value_ptr(identity));
        gl::UniformMatrix3fv(m.normal_matrix, 1, GL_FALSE, glm::value_ptr(identity3));
        // The shapes' colours are in their vertices; so are a terrain's, but for its opacity.
        const glm::vec4 color = run.first->tiles ? glm::vec4(1, 1, 1, run.first->renderer->color.a) : glm::vec4(1.0f);
        gl::Uniform4fv(m.color, 1, glm::value_ptr(color));
        if (run.first->tiles) run.first->tiles->draw_visible(view_projection_, eye_);
        else batch_mesh_.draw(run.index_begin, run.index_count);
    }
    gl::Disable(GL_CULL_FACE);
}

}  // namespace av
