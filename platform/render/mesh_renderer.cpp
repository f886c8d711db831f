/*
 * Converts shapes to and from their scene-file names, and works out from the linked image whether
 * a mesh shows and in what colour. Reading compares the text with shape_name for the entries of
 * kShapes, and writing uses shape_name too, so both directions agree. Visibility and colour are
 * worked out on every call, so a change to the image takes effect at once.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/ui/image.h"

namespace av {
namespace {

// A shape left out here could still be written to a scene file but not read back, so a new one
// needs an entry here and a case in shape_name.
constexpr MeshRenderer::Shape kShapes[] = {
    MeshRenderer::Shape::Box,  MeshRenderer::Shape::Cylinder, MeshRenderer::Shape::Cone,  MeshRenderer::Shape::Sphere,
    MeshRenderer::Shape::Dome, MeshRenderer::Shape::Plane,    MeshRenderer::Shape::Ring,  MeshRenderer::Shape::Water,
    MeshRenderer::Shape::Terrain};

}  // namespace

const char* shape_name(MeshRenderer::Shape shape) {
    switch (shape) {
        case MeshRenderer::Shape::Box: return "box";
        case MeshRenderer::Shape::Cylinder: return "cylinder";
        case MeshRenderer::Shape::Cone: return "cone";
        case MeshRenderer::Shape::Sphere: return "sphere";
        case MeshRenderer::Shape::Dome: return "dome";
        case MeshRenderer::Shape::Plane: return "plane";
        case MeshRenderer::Shape::Ring: return "ring";
        case MeshRenderer::Shape::Water: return "water";
        case MeshRenderer::Shape::Terrain: return "terrain";
    }
    return "box";
}

std::string FieldCodec<MeshRenderer::Shape>::from_json(const nlohmann::json& j, MeshRenderer::Shape& out,
                                                       const RefResolver&) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (MeshRenderer::Shape s : kShapes) {
            // The match is exact, so "Box" is rejected; `out` is written only on a match and keeps
            // its value on failure.
            if (name == shape_name(s)) {
                out = s;
                return {};
            }
        }
    }
    return detail::expected(
        "a mesh shape (\"box\", \"cylinder\", \"cone\", \"sphere\", \"plane\", \"ring\", \"water\" or \"terrain\")", j);
}

bool MeshRenderer::shown() const { return !sprite || sprite->enabled(); }

// The product is per channel, alpha included: 0.5 here and 0.5 in the image give 0.25.
glm::vec4 MeshRenderer::shown_color() const { return sprite ? color * sprite->color : color; }

void MeshRenderer::bind(Binder<MeshRenderer>& b) {
    b.field("shape", &MeshRenderer::shape);
    b.field("size", &MeshRenderer::size);
    b.field("center", &MeshRenderer::center);
    b.field("color", &MeshRenderer::color);
    b.field("unlit", &MeshRenderer::unlit);
    b.field("max_distance", &MeshRenderer::max_distance);
    b.field("sprite", &MeshRenderer::sprite);
    b.field("rock_color", &MeshRenderer::rock_color);
    b.field("sand_height", &MeshRenderer::sand_height);
    b.field("snow_height", &MeshRenderer::snow_height);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::MeshRenderer, "MeshRenderer")
