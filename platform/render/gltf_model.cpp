/*
 * Turns a glTF binary into a flat list of nodes whose surfaces carry their material colours in the
 * vertices. load_gltf_model lets tinygltf parse the file, then a Reader walks the node tree depth
 * first; a node's primitives are decoded to floats, coloured, mirrored in x and appended to the
 * surface of their kind. Faults travel up as strings, an empty one meaning success: the first ends
 * the read, and load_gltf_model puts the file's name before it.
 */
#include "platform/render/gltf_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>
#include <system_error>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <tiny_gltf.h>

namespace av {
namespace {

// One line of text from a library's message, which may run over several.
std::string one_line(std::string text) {
    // Line breaks become spaces first, so that the trim below also takes off a final one: "a\nb\n"
    // ends as "a b".
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A node's place in the game's axes from glTF's: x mirrored.
glm::vec3 mirrored(const glm::vec3& v) { return {-v.x, v.y, v.z}; }
// Mirroring x takes a turn's axis to (-x, y, z) and reverses its sense; together w and x stay, y
// and z change sign. A turn about x is unchanged, one about y runs the other way.
glm::quat mirrored(const glm::quat& q) { return {q.w, q.x, -q.y, -q.z}; }

/// Reads accessor `index` into `out` as floats, `components` to an element
/// (integers normalised as the accessor says). Empty: fine; else the fault.
std::string read_floats(const tinygltf::Model& m, int index, std::vector<float>& out, int& components) {
    if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size()) return "accessor " + std::to_string(index) + " does not exist";
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
    const std::string where = "accessor " + std::to_string(index);
    if (a.sparse.isSparse) return where + " is sparse, which is not read";
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size()) return where + " has no buffer view";
    const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m.buffers.size()) return where + " has no buffer";
    const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(view.buffer)].data;
    components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const int stride = a.ByteStride(view);
    // tinygltf answers -1 for a type or stride it can't make sense of; it has to be refused before
    // the casts below, which would make it a huge unsigned number.
    if (components <= 0 || size <= 0 || stride <= 0) return where + " has an unknown type";
    const std::size_t element = static_cast<std::size_t>(components) * static_cast<std::size_t>(size);
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs its own bytes but no full stride after it: three vec3 floats at
    // stride 24 take 2 * 24 + 12 = 60 bytes, not 72. A count of 0 is split off because count - 1
    // would wrap.
    const std::size_t end = a.count == 0 ? start : start + static_cast<std::size_t>(stride) * (a.count - 1) + element;
    if (end > view.byteOffset + view.byteLength || end > data.size()) return where + " runs past the end of its buffer";
    out.resize(a.count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* at = data.data() + start + i * static_cast<std::size_t>(stride);
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = at + c * size;
            float v = 0.0f;
            switch (a.componentType) {
                // Copied byte by byte, as an address inside a buffer need not be aligned for a
                // float; the wider integers below do the same.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
                // Normalised, 255 reads as 1.0 and 51 as 0.2; otherwise the number is kept, as
                // indices need it.
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *p / (a.normalized ? 255.0f : 1.0f); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t u;
                    std::memcpy(&u, p, 2);
                    v = u / (a.normalized ? 65535.0f : 1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t u;
                    std::memcpy(&u, p, 4);
                    v = static_cast<float>(u);
                    break;
                }
                // Signed bytes and shorts, for instance, end here. With a count of 0 the loop
                // doesn't run, so the type goes unremarked and `out` is empty.
                default: return where + " has a component type that is not read";
            }
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = v;
        }
    }
    return {};
}

/// A texture's image as 8-bit texels, or null (with `fault` set when it is damaged).
const tinygltf::Image* texture_image(const tinygltf::Model& m, int texture, std::string& fault) {
    // A negative index means the material has no such texture: null with `fault` untouched, which
    // is how add_mesh tells this from damage.
    if (texture < 0) return nullptr;
    if (static_cast<std::size_t>(texture) >= m.textures.size()) {
        fault = "texture " + std::to_string(texture) + " does not exist";
        return nullptr;
    }
    const int source = m.textures[static_cast<std::size_t>(texture)].source;
    if (source < 0 || static_cast<std::size_t>(source) >= m.images.size()) {
        fault = "texture " + std::to_string(texture) + " has no image";
        return nullptr;
    }
    const tinygltf::Image& image = m.images[static_cast<std::size_t>(source)];
    // Negative sizes are clamped to 0, which the test below refuses as no texels; cast as they
    // are, they would turn into huge numbers.
    const std::size_t texels = static_cast<std::size_t>(std::max(image.width, 0)) * static_cast<std::size_t>(std::max(image.height, 0));
    // sample() relies on these: it divides by 255, expects 1 to 4 channels and indexes the bytes
    // from width and height with no check of their number.
    if (image.bits != 8 || image.component < 1 || image.component > 4 || texels == 0 ||
        image.image.size() < texels * static_cast<std::size_t>(image.component)) {
        fault = "image " + std::to_string(source) + " is not an 8-bit image that could be read";
        return nullptr;
    }
    return &image;
}

// The colour at (u, v) as RGBA from 0 to 1; the image must have passed texture_image.
glm::vec4 sample(const tinygltf::Image& image, float u, float v) {
    // Repeat, nearest texel; v runs down from the image's top row as its rows do.
    const auto wrap = [](float t, int n) {
        // Taking off the floor also wraps negatives: -0.25 becomes 0.75, which is column 3 of 4.
        const float f = t - std::floor(t);
        // A tiny negative t can round to exactly 1.0 here, giving n; the min brings it back to the
        // last texel.
        return std::min(static_cast<int>(f * static_cast<float>(n)), n - 1);
    };
    const std::size_t x = static_cast<std::size_t>(wrap(u, image.width));
    const std::size_t y = static_cast<std::size_t>(wrap(v, image.height));
    const std::size_t n = static_cast<std::size_t>(image.component);
    const unsigned char* t = image.image.data() + (y * static_cast<std::size_t>(image.width) + x) * n;
    const float k = 1.0f / 255.0f;
    // One channel is grey and two are grey with alpha, so the first is spread over red, green and
    // blue.
    if (n <= 2) return {t[0] * k, t[0] * k, t[0] * k, n == 2 ? t[1] * k : 1.0f};
    return {t[0] * k, t[1] * k, t[2] * k, n == 4 ? t[3] * k : 1.0f};
}

// Elements the list lacks keep the fallback's: an empty base colour stays white, and a
// three-element emissive factor takes its alpha from the fallback.
glm::vec4 factor4(const std::vector<double>& f, const glm::vec4& fallback) {
    glm::vec4 out = fallback;
    for (std::size_t i = 0; i < std::min<std::size_t>(f.size(), 4); ++i) out[static_cast<int>(i)] = static_cast<float>(f[i]);
    return out;
}

// Gives the vertices from `first_vertex` on the normals of the triangles from `first_index` on.
// Earlier ones belong to primitives already in the same mesh and may have normals from the file,
// so they are left alone.
void add_smooth_normals(MeshData& mesh, std::size_t first_vertex, std::size_t first_index) {
    for (std::size_t i = first_vertex; i < mesh.vertices.size(); ++i) mesh.vertices[i].normal = glm::vec3(0.0f);
    for (std::size_t i = first_index; i + 2 < mesh.indices.size(); i += 3) {
        MeshVertex& a = mesh.vertices[mesh.indices[i]];
        MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
        // large faces count for more. Legs of 2 and 3 at a right angle add a normal of length 6.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (std::size_t i = first_vertex; i < mesh.vertices.size(); ++i) {
        const float length = glm::length(mesh.vertices[i].normal);
        // A vertex in no triangle, or in flat ones alone, has a sum of zero; it gets straight up
        // instead of a division by zero.
        mesh.vertices[i].normal = length > 0.0f ? mesh.vertices[i].normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

// Carries the parsed file through the recursion: read() picks the roots, add_node() appends a node
// and then its children, and add_mesh() sorts the node's primitives into surfaces that
// add_primitive() fills.
class Reader {
public:
    explicit Reader(const tinygltf::Model& m) : m_(m) {}

    // Returns the first fault, or empty. After a fault `out` may hold the nodes added before it,
    // which load_gltf_model throws away.
    std::string read(Model& out) {
        std::vector<int> roots;
        if (!m_.scenes.empty()) {
            // A file that names no default scene has a negative number here and gets its first
            // scene.
            const std::size_t scene = m_.defaultScene >= 0 ? static_cast<std::size_t>(m_.defaultScene) : 0;
            if (scene >= m_.scenes.size()) return "scene " + std::to_string(m_.defaultScene) + " does not exist";
            roots = m_.scenes[scene].nodes;
        } else {
            // Without scenes the roots are the nodes that no other lists as a child. A child index
            // out of range is skipped here; add_node reports it on reaching the parent.
            std::vector<bool> child(m_.nodes.size(), false);
            for (const tinygltf::Node& n : m_.nodes) {
                for (const int c : n.children) {
                    if (c >= 0 && static_cast<std::size_t>(c) < child.size()) child[static_cast<std::size_t>(c)] = true;
                }
            }
            for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
                if (!child[i]) roots.push_back(static_cast<int>(i));
            }
        }
        visited_.assign(m_.nodes.size(), false);
        for (const int r : roots) {
            if (std::string fault = add_node(out, r, -1); !fault.empty()) return fault;
        }
        return {};
    }

private:
    std::string add_node(Model& out, int index, int parent) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_.nodes.size()) return "node " + std::to_string(index) + " does not exist";
        // The nodes must form a tree. Without this test a node among its own descendants would
        // recurse without end, and one with two parents would be added twice.
        if (visited_[static_cast<std::size_t>(index)]) return "node " + std::to_string(index) + " is its own ancestor or has two parents";
        visited_[static_cast<std::size_t>(index)] = true;
        const tinygltf::Node& n = m_.nodes[static_cast<std::size_t>(index)];
        ModelNode node;
        node.name = n.name;
        node.parent = parent;
        place(n, node);
        // A mesh used by several nodes is decoded again for each, so that every node owns its
        // surfaces.
        if (n.mesh >= 0) {
            if (static_cast<std::size_t>(n.mesh) >= m_.meshes.size()) return "node \"" + n.name + "\" has no mesh " + std::to_string(n.mesh);
            if (std::string fault = add_mesh(m_.meshes[static_cast<std::size_t>(n.mesh)], node); !fault.empty()) {
                return "mesh of node \"" + n.name + "\": " + fault;
            }
        }
        // The parent goes in before its children, which keeps the order Model::nodes promises.
        // Children get its index, not a pointer, because the vector may move as they are added.
        const int self = static_cast<int>(out.nodes.size());
        out.nodes.push_back(std::move(node));
        for (const int c : n.children) {
            if (std::string fault = add_node(out, c, self); !fault.empty()) return fault;
        }
        return {};
    }

    // Fills in the node's place from its matrix if it has one, else from whichever of translation,
    // rotation and scale are given; the rest keep ModelNode's defaults.
    static void place(const tinygltf::Node& n, ModelNode& node) {
        if (n.matrix.size() == 16) {
            glm::mat4 local;
            // glTF stores matrices by columns, as glm does: element 12 goes to local[3][0], the x
            // of the translation.
            for (int i = 0; i < 16; ++i) local[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
            const glm::vec3 axes[3] = {glm::vec3(local[0]), glm::vec3(local[1]), glm::vec3(local[2])};
            // The columns' lengths are the scale. It isn't mirrored: flipping x before and after a
            // scale along the axes cancels out.
            node.scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
            glm::mat3 rotation;
            // A column scaled to nothing has no direction, so it stays zero rather than being
            // divided by zero.
            for (int i = 0; i < 3; ++i) rotation[i] = node.scale[i] > 0.0f ? axes[i] / node.scale[i] : glm::vec3(0.0f);
            node.rotation = mirrored(glm::quat_cast(rotation));
            node.position = mirrored(glm::vec3(local[3]));
            return;
        }
        if (n.translation.size() == 3) {
            node.position = mirrored(glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
        }
        if (n.rotation.size() == 4) {
            // glTF writes x, y, z, w while glm's constructor takes w first, hence element 3 in
            // front.
            node.rotation = mirrored(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                               static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
        }
        if (n.scale.size() == 3) node.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
    }

    std::string add_mesh(const tinygltf::Mesh& mesh, ModelNode& node) {
        // Which surface of the node holds each kind of material, keyed by glowing, see-through and
        // two-sided. Primitives alike in all three share a surface even if their colours differ,
        // since the colours are in the vertices.
        std::map<std::tuple<bool, bool, bool>, std::size_t> by_kind;
        for (const tinygltf::Primitive& p : mesh.primitives) {
            // -1 is tinygltf's mark for a mode not set, and glTF's default is triangles.
            if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return "a primitive is not triangles (mode " + std::to_string(p.mode) + ")";
            const tinygltf::Material* material = nullptr;
            if (p.material >= 0) {
                if (static_cast<std::size_t>(p.material) >= m_.materials.size()) return "material " + std::to_string(p.material) + " does not exist";
                material = &m_.materials[static_cast<std::size_t>(p.material)];
            }
            ModelSurface kind;
            glm::vec4 base(1.0f);
            glm::vec3 emissive(0.0f);
            const tinygltf::Image* texture = nullptr;
            int texture_set = 0;
            if (material) {
                base = factor4(material->pbrMetallicRoughness.baseColorFactor, base);
                emissive = glm::vec3(factor4(material->emissiveFactor, glm::vec4(0.0f)));
                // Only "BLEND" counts; a "MASK" material is taken as solid.
                kind.see_through = material->alphaMode == "BLEND";
                kind.two_sided = material->doubleSided;
                std::string fault;
                texture = texture_image(m_, material->pbrMetallicRoughness.baseColorTexture.index, fault);
                if (!fault.empty()) return fault;
                texture_set = material->pbrMetallicRoughness.baseColorTexture.texCoord;
            }
            // One channel is enough: an emissive factor of (0, 0, 0.2) makes the surface glow.
            kind.glowing = std::max({emissive.r, emissive.g, emissive.b}) > 0.0f;
            const auto key = std::tuple(kind.glowing, kind.see_through, kind.two_sided);
            auto found = by_kind.find(key);
            if (found == by_kind.end()) {
                found = by_kind.emplace(key, node.surfaces.size()).first;
                node.surfaces.push_back(kind);
            }
            // Looked up after the push_back above, which may move the surfaces and leave an older
            // reference dangling.
            MeshData& out = node.surfaces[found->second].mesh;
            if (std::string fault = add_primitive(p, base, kind.glowing ? glm::vec4(emissive, 1.0f) : glm::vec4(0.0f), texture,
                                                  texture_set, out);
                !fault.empty()) {
                return fault;
            }
        }
        return {};
    }

    // `glow`: the colour of a glowing surface (alpha 1), or zero.
    std::string add_primitive(const tinygltf::Primitive& p, const glm::vec4& base, const glm::vec4& glow,
                              const tinygltf::Image* texture, int texture_set, MeshData& out) const {
        // The accessor of a named attribute, or -1 if the primitive lacks it.
        const auto attribute = [&](const std::string& name) {
            const auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        std::vector<float> positions, normals, colors, uvs, indices;
        int n = 0;
        if (attribute("POSITION") < 0) return "a primitive has no positions";
        if (std::string f = read_floats(m_, attribute("POSITION"), positions, n); !f.empty()) return f;
        if (n != 3) return "positions are not 3-vectors";
        const std::size_t count = positions.size() / 3;
        // Reads an attribute that may be missing: absent is no fault and leaves `values` empty,
        // which the code below tests for. One that is present must have an element for each
        // position.
        const auto optional = [&](const char* name, std::vector<float>& values, int want_lo, int want_hi,
                                  int& components) -> std::string {
            if (attribute(name) < 0) return {};
            if (std::string f = read_floats(m_, attribute(name), values, components); !f.empty()) return f;
            if (components < want_lo || components > want_hi || values.size() / static_cast<std::size_t>(components) != count) {
                return std::string(name) + " does not match the positions";
            }
            return {};
        };
        int normal_n = 3, color_n = 4, uv_n = 2;
        if (std::string f = optional("NORMAL", normals, 3, 3, normal_n); !f.empty()) return f;
        if (std::string f = optional("COLOR_0", colors, 3, 4, color_n); !f.empty()) return f;
        // The set comes from the material: a texCoord of 1 reads TEXCOORD_1.
        const std::string uv_name = "TEXCOORD_" + std::to_string(texture_set);
        // Texture coordinates are read just when there is a texture to sample, so damaged ones
        // that nothing uses don't fail the file.
        if (texture) {
            if (std::string f = optional(uv_name.c_str(), uvs, 2, 2, uv_n); !f.empty()) return f;
        }
        std::vector<std::uint32_t> order;
        if (p.indices >= 0) {
            int index_n = 0;
            if (std::string f = read_floats(m_, p.indices, indices, index_n); !f.empty()) return f;
            if (index_n != 1) return "indices are not scalars";
            for (const float i : indices) {
                // add_smooth_normals looks vertices up by these numbers without a test of its own.
                if (i < 0.0f || i >= static_cast<float>(count)) return "an index points past the vertices";
                order.push_back(static_cast<std::uint32_t>(i));
            }
        } else {
            // Without indices, the vertices make triangles in the order they come, three at a
            // time.
            for (std::size_t i = 0; i < count; ++i) order.push_back(static_cast<std::uint32_t>(i));
        }
        if (order.size() % 3 != 0) return "the triangles' indices are not a multiple of 3";

        // The surface may already hold other primitives. Both marks must be taken before anything
        // is appended, as they say where this one starts.
        const std::size_t first_vertex = out.vertices.size();
        const std::size_t first_index = out.indices.size();
        for (std::size_t i = 0; i < count; ++i) {
            MeshVertex v;
            v.position = mirrored(glm::vec3(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]));
            if (!normals.empty()) v.normal = mirrored(glm::vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]));
            glm::vec4 color = base;
            if (!colors.empty()) {
                const std::size_t k = i * static_cast<std::size_t>(color_n);
                // Factor, vertex colour and texel multiply: 0.5 * 0.8 * 0.5 gives 0.2. A
                // three-channel vertex colour leaves alpha as it was.
                color *= glm::vec4(colors[k], colors[k + 1], colors[k + 2], color_n == 4 ? colors[k + 3] : 1.0f);
            }
            if (texture && !uvs.empty()) color *= sample(*texture, uvs[i * 2], uvs[i * 2 + 1]);
            // Alpha 1 in `glow` marks a glowing surface; its colour replaces the product above,
            // texture and alpha included.
            v.color = glow.a > 0.0f ? glow : color;
            out.vertices.push_back(v);
        }
        // The file counts vertices from 0 in each primitive, the mesh over all of them: with 24
        // vertices already there, index 2 becomes 26.
        const auto base_index = static_cast<std::uint32_t>(first_vertex);
        for (std::size_t i = 0; i < order.size(); i += 3) {
            // Mirrored, a triangle's winding turns over.
            out.indices.push_back(base_index + order[i]);
            out.indices.push_back(base_index + order[i + 2]);
            out.indices.push_back(base_index + order[i + 1]);
        }
        // Has to come last: it works from the mirrored positions and the turned winding, which
        // together make the normals point out of the same side as in the file.
        if (normals.empty()) add_smooth_normals(out, first_vertex, first_index);
        return {};
    }

    // Held by reference, so the parsed file must outlive the Reader.
    const tinygltf::Model& m_;
    // By the file's node numbers, not by places in Model::nodes; read() resets it.
    std::vector<bool> visited_;
};

}  // namespace

// Compares exactly, case included. The pointer goes into `nodes` and is good until that vector
// changes or the Model is gone.
const ModelNode* Model::find(std::string_view name) const {
    for (const ModelNode& n : nodes) {
        if (n.name == name) return &n;
    }
    return nullptr;
}

std::size_t Model::vertex_count() const {
    std::size_t count = 0;
    for (const ModelNode& n : nodes) {
        for (const ModelSurface& s : n.surfaces) count += s.mesh.vertices.size();
    }
    return count;
}

std::optional<Model> load_gltf_model(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    std::error_code ec;
    // The error_code form reports an unreadable path as false instead of throwing; a directory is
    // turned away too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = name + ": no such file";
        return std::nullopt;
    }
    tinygltf::Model gltf;
    std::string err, warn;
    bool loaded = false;
    // An exception out of the loader becomes an ordinary error text, with `loaded` still false.
    try {
        tinygltf::TinyGLTF loader;
        loaded = loader.LoadBinaryFromFile(&gltf, &err, &warn, name);
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!loaded) {
        error = name + ": not a glTF binary that could be read (" + one_line(err.empty() ? "no reason given" : err) + ")";
        return std::nullopt;
    }
    Model model;
    if (const std::string fault = Reader(gltf).read(model); !fault.empty()) {
        error = name + ": " + fault;
        return std::nullopt;
    }
    return model;
}

}  // namespace av
