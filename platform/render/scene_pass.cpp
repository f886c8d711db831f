#include "platform/render/scene_pass.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/terrain/height_field.h"
#include "platform/render/camera.h"
#include "platform/render/sky.h"

namespace av {
namespace {

// The mesh shader after its #version and MODE lines (see kLitTwoSided...).
// Lit surfaces are lit and fogged at their vertices: a software rasteriser
// pays for every instruction and every interpolated value of a pixel, and the
// shapes are small against the fog's distances (long boxes are drawn in
// cells). Only water is shaded at each pixel, for its ripples. Colours leave
// premultiplied by their opacity, as see-through meshes are blended: that
// spares the rasteriser's blending a multiply a pixel.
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
#if MODE == 3
out vec3 v_color;  // one-sided lit surfaces are only drawn solid
#else
out vec4 v_color;
#endif
#if MODE == 0
out vec3 v_back;
#elif MODE == 2
out vec3 v_world;
#endif

vec3 light(vec3 n) {
    float diffuse = max(dot(n, u_sun_direction), 0.0);
    vec3 ambient = mix(u_ground * 0.6, u_ambient, n.y * 0.5 + 0.5);
    return ambient + u_sun_color * diffuse * 0.85;
}

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec4 base = a_color * u_color;
    gl_Position = u_view_projection * world;
#if MODE == 1
    v_color = vec4(base.rgb * base.a, base.a);
#elif MODE == 2
    v_color = base;
    v_world = world.xyz;
#else
    vec3 n = normalize(u_normal_matrix * a_normal);
    float fog = clamp((length(u_camera - world.xyz) - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
    fog = fog * fog * (3.0 - 2.0 * fog);
    vec3 lit = mix(base.rgb * light(n), u_horizon, fog);
#if MODE == 3
    v_color = lit;
#else
    v_color = vec4(lit * base.a, base.a);
#endif
#if MODE == 0
    v_back = mix(base.rgb * light(-n), u_horizon, fog) * base.a;
#endif
#endif
}
)";

// Its fragment stage: one program per mode, as a software rasteriser runs
// both sides of a branch.
constexpr const char* kMeshFragment = R"(
#if MODE == 3
in vec3 v_color;
#else
in vec4 v_color;
#endif
#if MODE == 0
in vec3 v_back;
#elif MODE == 2
in vec3 v_world;
uniform vec3 u_camera;
uniform float u_time;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec2 u_fog;  // start, end (m)

vec3 sky_along(vec3 d) {
    return mix(u_horizon, u_zenith, sqrt(clamp(d.y, 0.0, 1.0)));
}
#endif
out vec4 frag;

void main() {
#if MODE == 0
    frag = gl_FrontFacing ? v_color : vec4(v_back, v_color.a);
#elif MODE == 2
    vec3 to_camera = u_camera - v_world;
    float distance = length(to_camera);
    vec3 view = to_camera / max(distance, 1e-4);
    // Ripples: a few travelling waves tilt the surface normal.
    vec2 p = v_world.xz;
    vec2 slope = vec2(0.0);
    slope += vec2(0.13, 0.05) * cos(dot(p, vec2(0.13, 0.05)) * 6.0 + u_time * 1.3);
    slope += vec2(-0.04, 0.11) * cos(dot(p, vec2(-0.04, 0.11)) * 7.0 + u_time * 1.7);
    slope += vec2(0.07, -0.09) * cos(dot(p, vec2(0.07, -0.09)) * 11.0 + u_time * 2.3);
    // Far off the ripples are finer than a pixel: let them fade into a calm surface.
    float calm = exp(-distance / 250.0);
    vec3 n = normalize(vec3(-slope.x * 0.35 * calm, 1.0, -slope.y * 0.35 * calm));
    vec3 reflected = reflect(-view, n);
    // Powers by multiplying: a software rasteriser's pow is a log and an exp.
    float grazing = 1.0 - max(dot(n, view), 0.0);
    float g2 = grazing * grazing;
    float fresnel = 0.04 + 0.96 * g2 * g2 * grazing;
    vec3 body = v_color.rgb * (u_ambient + u_sun_color * max(dot(n, u_sun_direction), 0.0) * 0.4);
    vec3 color = mix(body, sky_along(reflected), fresnel);
    float s4 = max(dot(reflected, u_sun_direction), 0.0);
    s4 *= s4;
    s4 *= s4;                   // ^4
    float s16 = s4 * s4;        // ^8
    s16 *= s16;                 // ^16
    float s32 = s16 * s16;      // ^32
    float s128 = s32 * s32;     // ^64
    s128 *= s128;               // ^128
    color += u_sun_color * (s128 * s32 * s16 * s4) * 1.2;  // ^180
    float fog = clamp((distance - u_fog.x) / max(u_fog.y - u_fog.x, 1.0), 0.0, 1.0);
    float opacity = mix(v_color.a, 1.0, fresnel);
    frag = vec4(mix(color, u_horizon, fog * fog * (3.0 - 2.0 * fog)) * opacity, opacity);
#elif MODE == 3
    frag = vec4(v_color, 1.0);
#else
    frag = v_color;
#endif
}
)";

// A terrain is drawn in tiles (those out of the view are not drawn) at four
// details by distance: at most 128 cells per side near the camera (finer grids
// are drawn from every n-th sample), then 64, 32 and 16 (a cell a tile); and
// coarser where that strays by less than about two pixels (0.003 rad at 720
// rows over 60 degrees): each triangle costs a software rasteriser its setup
// and binning on the main thread, and halving the terrain's triangles this
// way showed no difference on the screen.
constexpr int kTerrainTiles = 16;
constexpr int kTerrainCells[] = {128, 64, 32, 16};
const std::vector<float> kTerrainDetailRanges{500.0f, 1200.0f, 2200.0f};
constexpr float kTerrainTolerance = 0.003f;

TiledMesh make_terrain_tiles(const HeightField& ground, const TerrainPalette& palette,
                             const std::vector<GroundCover>& covers) {
    std::vector<MeshData> levels;
    DetailRule rule{kTerrainDetailRanges, {}, kTerrainTolerance};
    for (const int cells : kTerrainCells) {
        levels.push_back(make_terrain(ground, palette, cells));
        cut_out_covered(levels.back(), covers);
        rule.errors.push_back(terrain_errors(ground, cells, kTerrainTiles));
    }
    return TiledMesh(std::move(levels), kTerrainTiles, std::move(rule));
}

// The mesh programs, by what a surface needs: lit and seen from both sides
// (each side lit as it faces), unlit, water, lit and seen from its front only
// (never see-through: those are two-sided, so it has one colour less to interpolate).
constexpr int kLitTwoSided = 0;
constexpr int kUnlit = 1;
constexpr int kWater = 2;
constexpr int kLit = 3;

// Boxes and planes are drawn in cells no longer than this (m), up to 16 a
// side, for their fog.
constexpr float kFogCell = 60.0f;
constexpr int kMostCells = 16;
// Round shapes are drawn in four details by their size on the screen: the
// finest from this many pixels across, the next from kMiddleDetail, then
// from kSmallDetail, and the coarsest below (the landscape's distant trees
// and rocks, hundreds of them). Finer than that, a small shape's triangles
// would be a pixel or two each, which costs a rasteriser far more than their
// pixels. A graphics preset's coarser details stop short of the coarsest.
constexpr float kFineDetail = 240.0f;
constexpr float kMiddleDetail = 60.0f;
constexpr float kSmallDetail = 16.0f;
constexpr int kCoarsestDetail = 3;
constexpr float kNoViewEnd = 1e30f;  // m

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

ScenePass::Shapes ScenePass::make_shapes(int segments, int stacks, int ring_sides) {
    return {make_cylinder(segments, 1.0f), make_cylinder(segments, 0.0f), make_sphere(segments, stacks),
            make_dome(segments, stacks / 2), make_ring(segments * 5 / 3, ring_sides, MeshRenderer::kRingBand)};
}

ScenePass::ScenePass()
    : mesh_programs_{MeshProgram("mesh (lit, two-sided)", kLitTwoSided), MeshProgram("mesh (unlit)", kUnlit),
                     MeshProgram("mesh (water)", kWater), MeshProgram("mesh (lit)", kLit)},
      details_{make_shapes(24, 14, 6), make_shapes(15, 8, 5), make_shapes(10, 6, 4), make_shapes(6, 4, 3)} {}

ScenePass::~ScenePass() = default;

void ScenePass::draw(World& world, const Camera* camera, int width, int height, const DepthHalf& depth) {
    ++frame_;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const Camera fallback;
    const Camera& lens = camera ? *camera : fallback;
    const glm::mat4 view = camera ? camera->view_matrix() : glm::mat4(1.0f);
    const glm::mat4 projection = lens.projection_matrix(aspect);
    const glm::vec3 eye = glm::vec3(glm::inverse(view)[3]);
    view_projection_ = projection * view;
    eye_ = eye;
    clip_ = {lens.near_plane, lens.far_plane};
    focal_pixels_ = projection[1][1] * static_cast<float>(height) * 0.5f;
    sky_floor_ = kStraightDown;

    const Sky defaults;
    const Sky* found = nullptr;
    for (SceneObject* root : world.roots()) {
        if ((found = find_sky(*root))) break;
    }
    const Sky& sky = found ? *found : defaults;
    // A shorter view leaves out the shapes wholly past its fog.
    view_end_ = quality_.view_distance < 1.0f ? sky.fog_end * quality_.view_distance : kNoViewEnd;

    solid_.clear();
    see_through_.clear();
    covers_.clear();
    if (camera) {
        for (SceneObject* root : world.roots()) gather(*root, eye, false);
    }
    for (const std::vector<Item>* items : {&solid_, &see_through_}) {
        for (const Item& item : *items) {
            if (item.terrain) update_tiles(*item.terrain);
        }
    }
    // Solids by program and sidedness (fewer draws), then nearest first and
    // the terrain after the meshes on it, so that the depth test spares the
    // shading of whatever they hide.
    std::sort(solid_.begin(), solid_.end(), [](const Item& a, const Item& b) {
        return std::tuple(a.mode, a.two_sided, a.terrain != nullptr, a.distance) <
               std::tuple(b.mode, b.two_sided, b.terrain != nullptr, b.distance);
    });
    std::sort(see_through_.begin(), see_through_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    if (!solid_.empty() || !see_through_.empty()) set_frame_uniforms(world, eye, sky);

    // The world is left-handed: a surface facing the camera winds clockwise on the screen.
    gl::FrontFace(GL_CW);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    if (!solid_.empty()) {
        gl::DepthFunc(depth.nearer());
        draw_items(solid_);
        // Hand the solids over now: a software rasteriser's threads start on
        // them while the sky, the see-through meshes and the UI are given.
        gl::Flush();
    }
    // The sky after the solid meshes, only where they left the far plane: the
    // depth test spares its shading wherever the ground covers it.
    if (quality_.sky_dome) draw_sky(view, projection, sky, depth);
    if (!see_through_.empty()) {
        gl::DepthFunc(depth.nearer());
        gl::Enable(GL_BLEND);
        gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl::DepthMask(GL_FALSE);
        draw_items(see_through_);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }
    gl::Disable(GL_DEPTH_TEST);

    // Terrain meshes not drawn this frame belong to objects that went away.
    std::erase_if(terrains_, [&](const TerrainMesh& t) { return t.used_on_frame != frame_; });
}

glm::vec3 ScenePass::background(World& world) const {
    if (quality_.sky_dome) return glm::vec3(0.0f);  // the dome paints over it
    for (SceneObject* root : world.roots()) {
        if (const Sky* sky = find_sky(*root)) return sky->horizon_color;
    }
    return Sky().horizon_color;
}

void ScenePass::set_frame_uniforms(World& world, const glm::vec3& eye, const Sky& sky) {
    const glm::vec3 sun = sky.sun();
    for (const MeshProgram& m : mesh_programs_) {
        if (!m.shader.valid()) continue;
        m.shader.use();
        gl::UniformMatrix4fv(m.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection_));
        set_uniform(m.camera, eye);
        gl::Uniform1f(m.time, static_cast<float>(world.time()));
        set_uniform(m.sun_direction, sun);
        set_uniform(m.sun_color, sky.sun_color);
        set_uniform(m.ambient, sky.ambient_color);
        set_uniform(m.ground, sky.ground_color);
        set_uniform(m.horizon, sky.horizon_color);
        set_uniform(m.zenith, sky.zenith_color);
        gl::Uniform2f(m.fog, sky.fog_start * quality_.view_distance, sky.fog_end * quality_.view_distance);
    }
}

void ScenePass::draw_sky(const glm::mat4& view, const glm::mat4& projection, const Sky& sky, const DepthHalf& depth) {
    glm::mat4 rotation_only = view;
    rotation_only[3] = glm::vec4(0, 0, 0, 1);
    sky_.draw(projection * rotation_only, sky, depth, stepped_sky_floor(sky_floor_));
}

void ScenePass::gather(SceneObject& object, const glm::vec3& eye, bool moving) {
    if (!object.active_in_hierarchy()) return;
    moving = moving || object.get_component<RigidBody>() != nullptr;
    const MeshRenderer* r = live<MeshRenderer>(object);
    if (r && r->shown()) {
        const MeshData* mesh = nullptr;
        TerrainMesh* terrain = nullptr;
        glm::mat4 model(1.0f);
        bool in_view = true;
        if (r->shape == MeshRenderer::Shape::Terrain) {
            terrain = terrain_mesh(*r);
        } else {
            const Transform& t = object.transform();
            model = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
                    glm::scale(glm::mat4(1.0f), t.lossy_scale());
            model = glm::translate(model, r->center);
            model = glm::scale(model, r->size);
            const glm::vec3 extent{glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                   glm::length(glm::vec3(model[2]))};
            const float longest = std::max({extent.x, extent.y, extent.z});
            const float centre_distance = glm::length(glm::vec3(model[3]) - eye);
            if (centre_distance - longest > view_end_) {
                for (SceneObject* child : object.children()) gather(*child, eye, moving);
                return;
            }
            // A shape wholly outside the view would only be clipped away.
            const glm::vec3 centre(model[3]);
            in_view = box_in_view(view_projection_, centre - glm::vec3(longest), centre + glm::vec3(longest));
            const float pixels = longest * focal_pixels_ / std::max(centre_distance, 1e-3f);
            const int by_size = pixels >= kFineDetail ? 0 : pixels >= kMiddleDetail ? 1 : pixels >= kSmallDetail ? 2 : kCoarsestDetail;
            const int detail = by_size == kCoarsestDetail ? by_size : std::min(by_size + quality_.detail_coarser, kCoarsestDetail - 1);
            const Shapes& shapes = details_[detail];
            switch (r->shape) {
                case MeshRenderer::Shape::Box: mesh = &in_cells(MeshRenderer::Shape::Box, extent); break;
                case MeshRenderer::Shape::Cylinder: mesh = &shapes.cylinder; break;
                case MeshRenderer::Shape::Cone: mesh = &shapes.cone; break;
                case MeshRenderer::Shape::Sphere: mesh = &shapes.sphere; break;
                case MeshRenderer::Shape::Dome: mesh = &shapes.dome; break;
                case MeshRenderer::Shape::Ring: mesh = &shapes.ring; break;
                // Water is shaded at each pixel: one quad.
                case MeshRenderer::Shape::Water: mesh = &in_cells(MeshRenderer::Shape::Plane, glm::vec3(0.0f)); break;
                default: mesh = &in_cells(MeshRenderer::Shape::Plane, extent); break;
            }
        }
        if (mesh || terrain) {
            const bool water = r->shape == MeshRenderer::Shape::Water && quality_.water_shading;
            const bool see_through = r->shown_color().a < 1.0f || water;
            if (r->shape == MeshRenderer::Shape::Box && !see_through && !moving) {
                const std::optional<GroundCover> cover = ground_cover(model);
                if (cover && 4.0f * cover->half.x * cover->half.z >= kLeastCoverArea) covers_.push_back(*cover);
            }
            const bool two_sided = r->shape == MeshRenderer::Shape::Plane || see_through;
            const float distance = glm::length(glm::vec3(model[3]) - eye);
            // Out of reach or out of the view, it still hides its ground: the
            // terrain is not made again as the camera moves or turns.
            const bool drawn = in_view && (r->max_distance <= 0.0f || distance <= r->max_distance);
            int mode = two_sided ? kLitTwoSided : kLit;
            if (r->unlit) mode = kUnlit;
            if (water) mode = kWater;
            if (drawn) (see_through ? see_through_ : solid_).push_back({r, mesh, terrain, model, distance, mode, two_sided, r->shown_color()});
            if (terrain && !see_through) {
                const float clearance = eye.y - terrain->ground->height_at(eye.x, eye.z);
                sky_floor_ = std::max(sky_floor_, sky_floor(terrain->extent, eye, clearance, clip_));
            }
        }
    }
    if (const ModelRenderer* m = live<ModelRenderer>(object)) gather_model(*m, eye);
    for (SceneObject* child : object.children()) gather(*child, eye, moving);
}

void ScenePass::gather_model(const ModelRenderer& renderer, const glm::vec3& eye) {
    const ModelNode* node = renderer.part();
    if (!node || node->surfaces.empty()) return;
    const Transform& t = renderer.object().transform();
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
                            glm::scale(glm::mat4(1.0f), t.lossy_scale());
    const float distance = glm::length(glm::vec3(model[3]) - eye);
    if (renderer.max_distance > 0.0f && distance > renderer.max_distance) return;
    for (const ModelSurface& s : node->surfaces) {
        // Glass is one-sided unless its material says otherwise: a closed canopy
        // seen from outside is blended once a pixel, not twice.
        const bool see_through = s.see_through || renderer.tint.a < 1.0f;
        const int mode = s.glowing ? kUnlit : s.two_sided || see_through ? kLitTwoSided : kLit;
        (see_through ? see_through_ : solid_).push_back({nullptr, &s.mesh, nullptr, model, distance, mode, s.two_sided, renderer.tint});
    }
}

const MeshData& ScenePass::in_cells(MeshRenderer::Shape shape, const glm::vec3& extent) {
    glm::ivec3 cells = glm::clamp(glm::ivec3(glm::ceil(extent / kFogCell)), glm::ivec3(1), glm::ivec3(kMostCells));
    const bool plane = shape == MeshRenderer::Shape::Plane;
    if (plane) cells.y = 0;
    const std::array<int, 3> key{cells.x, cells.y, cells.z};
    auto it = cell_shapes_.find(key);
    if (it == cell_shapes_.end()) {
        it = cell_shapes_.emplace(key, plane ? make_plane({cells.x, cells.z}) : make_box(cells)).first;
    }
    return it->second;
}

ScenePass::TerrainMesh* ScenePass::terrain_mesh(const MeshRenderer& renderer) {
    const auto* ground = renderer.object().get_component<HeightField>();
    if (!ground) return nullptr;
    const std::uint64_t revision = ground->revision();
    const TerrainPalette palette = palette_of(renderer);
    auto found = std::find_if(terrains_.begin(), terrains_.end(), [&](const TerrainMesh& t) { return t.owner.get() == &renderer; });
    if (found == terrains_.end()) {
        found = terrains_.emplace(terrains_.end());
        found->owner.reset(&renderer);
    }
    TerrainMesh& t = *found;
    if (t.stale || t.ground != ground || t.revision != revision || !same(t.palette, palette)) {
        t.extent = ground_extent(*ground);
        t.ground = ground;
        t.revision = revision;
        t.palette = palette;
        t.stale = true;
    }
    t.used_on_frame = frame_;
    return &t;
}

void ScenePass::update_tiles(TerrainMesh& t) {
    // A box hides ground only where the ground passes through it; testing its
    // centre keeps boxes that merely stand on a runway or fly over the ground
    // from making the mesh again.
    std::vector<GroundCover> covers;
    for (const GroundCover& c : covers_) {
        const bool over = c.centre.x >= t.extent.min.x && c.centre.x <= t.extent.max.x && c.centre.z >= t.extent.min.y &&
                          c.centre.z <= t.extent.max.y;
        const float ground = over ? t.ground->height_at(c.centre.x, c.centre.z) : 0.0f;
        if (over && ground >= c.centre.y - c.half.y - kCoverSlack && ground <= c.centre.y + c.half.y) covers.push_back(c);
    }
    if (!t.stale && covers == t.covers) return;
    t.mesh = make_terrain_tiles(*t.ground, t.palette, covers);
    t.covers = std::move(covers);
    t.stale = false;
}

void ScenePass::batch_items(const std::vector<Item>& items) {
    batch_.vertices.clear();
    batch_.indices.clear();
    runs_.clear();
    for (const Item& item : items) {
        // A terrain is culled too: its skirts (between tiles of different
        // detail) face out of their tile, towards the side the gap is seen from.
        if (item.terrain) {
            runs_.push_back({&item, 0, 0});
            continue;
        }
        const Run* last = runs_.empty() ? nullptr : &runs_.back();
        if (!last || last->first->terrain || last->first->mode != item.mode || last->first->two_sided != item.two_sided) {
            runs_.push_back({&item, batch_.indices.size(), 0});
        }
        const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(item.model));
        const glm::vec4 color = item.color;
        const auto base = static_cast<std::uint32_t>(batch_.vertices.size());
        for (const MeshVertex& v : item.shape->vertices) {
            batch_.vertices.push_back({glm::vec3(item.model * glm::vec4(v.position, 1.0f)), normal_matrix * v.normal, v.color * color});
        }
        for (const std::uint32_t i : item.shape->indices) batch_.indices.push_back(base + i);
        runs_.back().index_count += item.shape->indices.size();
    }
    if (!batch_.indices.empty()) batch_mesh_.stream(batch_);
}

void ScenePass::draw_items(const std::vector<Item>& items) {
    batch_items(items);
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
        if (run.first->two_sided) gl::Disable(GL_CULL_FACE);
        else gl::Enable(GL_CULL_FACE);
        gl::UniformMatrix4fv(m.model, 1, GL_FALSE, glm::value_ptr(identity));
        gl::UniformMatrix3fv(m.normal_matrix, 1, GL_FALSE, glm::value_ptr(identity3));
        // The shapes' colours are in their vertices; so are a terrain's, but for its opacity.
        const glm::vec4 color = run.first->terrain ? glm::vec4(1, 1, 1, run.first->renderer->color.a) : glm::vec4(1.0f);
        gl::Uniform4fv(m.color, 1, glm::value_ptr(color));
        if (run.first->terrain) run.first->terrain->mesh.draw_visible(view_projection_, eye_);
        else batch_mesh_.draw(run.index_begin, run.index_count);
    }
    gl::Disable(GL_CULL_FACE);
}

}  // namespace av
