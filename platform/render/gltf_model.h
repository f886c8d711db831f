#pragma once
// Models made elsewhere (aircraft, buildings) read from glTF 2.0 binary files
// (.glb): a tree of named nodes, each with the faces of its own mesh, so that
// a scene can give every node an object of its own and move the parts that
// move (a propeller, a control surface, a gear leg) about their origins.
//
// The renderer colours meshes at their vertices, so the materials are taken
// into vertex colours as the file is read: the base colour factor, times the
// vertex colours (COLOR_0) and the base colour texture sampled at each vertex
// (TEXCOORD_0, nearest texel). An emissive material (any emissive factor
// above 0) makes a glowing surface, drawn unlit in its emissive colour (lamps);
// a blended one a see-through surface; a double-sided one a surface seen from
// both sides. Metal and roughness are not read: the renderer has no specular
// light for them to change.
//
// glTF is right-handed; the game's world is left-handed with the same y up
// and z forward, so x is mirrored on the way in (positions, normals, node
// translations and rotations) and the triangles wound the other way round.
//
// Contract: `load_gltf_model` never throws and never crashes on a damaged
// file; it returns nothing and sets `error` to one line naming the file and
// the fault (not there, not glTF, truncated, an accessor out of its buffer, an
// index past its vertices, a primitive that is not triangles...).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/render/mesh_data.h"

namespace av {

/// The faces of one node that are drawn alike.
struct ModelSurface {
    MeshData mesh;
    bool glowing = false;      // unlit, in its emissive colour
    bool see_through = false;  // blended by its vertices' alpha
    bool two_sided = false;
};

struct ModelNode {
    std::string name;
    int parent = -1;  // index into Model::nodes; -1 for a root
    // The node's place in its parent's axes (m), as the game's axes run.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    /// In the node's own axes; empty for a node without a mesh.
    std::vector<ModelSurface> surfaces;
};

struct Model {
    /// Parents before their children.
    std::vector<ModelNode> nodes;

    /// The first node of that name, or null.
    const ModelNode* find(std::string_view name) const;
    /// Vertices over all surfaces (what the model costs to draw).
    std::size_t vertex_count() const;
};

std::optional<Model> load_gltf_model(const std::filesystem::path& file, std::string& error);

}  // namespace av
