#pragma once
// A generated mesh drawn at its object: a box, cylinder, cone, sphere, dome,
// plane or ring scaled to `size`, a terrain surface taken from the height field on
// the same object (its TerrainCollider), or a water surface. Lit by the scene's Sky; a colour with
// alpha below 1 is drawn see-through, after everything solid.
//
// Shapes and `size` (m, along the object's axes, before its scale):
//   "box"       size is the edge lengths;
//   "cylinder"  along y: size.x and size.z are the diameters, size.y the height;
//   "cone"      as the cylinder, its tip at the top (+y);
//   "sphere"    size is the diameters (an ellipsoid when they differ);
//   "dome"      the upper half of that sphere, open at its base (the object's
//               origin): a hill standing on the ground, with no buried half to draw;
//   "plane"     size.x by size.z, facing +y (size.y is ignored);
//   "ring"      a torus round y: size.x and size.z are the outer diameters, the
//               tube is kRingBand of them wide and size.y tall (round when
//               size.y = kRingBand × size.x);
//   "water"     a plane of size.x by size.z with moving ripples and reflections;
//   "terrain"   the object's height field in world space (size, center,
//               the object's rotation and scale are ignored, as the collider
//               ignores them); `color` is the ground, rock shows on steep
//               slopes, sand below `sand_height` and snow above `snow_height`.
//
//
// A mesh that stands for a sprite in the world (a checkpoint's ring) names
// that Image in `sprite`: it is drawn only while the image is enabled, in
// `color` times the image's colour, so it blinks and changes colour with it.
//
// Scene file: {"class": "MeshRenderer", "fields": {"shape": "box", "size": [2, 0.4, 12],
//              "center": [0, 0.2, 0], "color": [0.85, 0.1, 0.1, 1]}}
//             {"class": "MeshRenderer", "fields": {"shape": "terrain", "color": [0.3, 0.5, 0.2, 1],
//              "sand_height": 1.5, "snow_height": 220}}
//             {"class": "MeshRenderer", "fields": {"shape": "cone", "size": [5, 9, 5], "max_distance": 900}}

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace av {

class Image;

class MeshRenderer : public Component {
public:
    /// In scene files: "box", "cylinder", "cone", "sphere", "dome", "plane", "ring", "water", "terrain".
    enum class Shape { Box, Cylinder, Cone, Sphere, Dome, Plane, Ring, Water, Terrain };

    /// A ring's tube width as a fraction of its outer diameter.
    static constexpr float kRingBand = 0.08f;

    Shape shape = Shape::Box;
    /// Dimensions (m) in the object's axes, before the object's scale.
    glm::vec3 size{1.0f};
    /// Offset of the shape's centre from the object's origin, in its axes (m, scaled with the object).
    glm::vec3 center{0.0f};
    /// RGBA in 0..1.
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
    /// Drawn in its colour alone, without light or fog (lamps, markers).
    bool unlit = false;
    /// Drawn only while the camera is nearer than this (m); 0: at any distance.
    /// For the many small props of a landscape, lost in the fog beyond it.
    float max_distance = 0.0f;
    /// The image this mesh shows in the world, or none.
    Ref<Image> sprite;

    // Terrain only.
    glm::vec3 rock_color{0.46f, 0.42f, 0.37f};
    /// World height (m) below which the ground turns to sand.
    float sand_height = -1.0e9f;
    /// World height (m) above which the ground turns to snow.
    float snow_height = 1.0e9f;

    /// False while `sprite` is set and disabled.
    bool shown() const;
    /// `color`, tinted by `sprite`'s colour when set.
    glm::vec4 shown_color() const;

    static void bind(Binder<MeshRenderer>& b);
};

const char* shape_name(MeshRenderer::Shape shape);

template <>
struct FieldCodec<MeshRenderer::Shape> {
    static const char* type_name() { return "mesh shape"; }
    static nlohmann::json to_json(MeshRenderer::Shape v) { return shape_name(v); }
    static std::string from_json(const nlohmann::json& j, MeshRenderer::Shape& out, const RefResolver&);
    static RefTarget target(MeshRenderer::Shape, int) { return {}; }
};

}  // namespace av
