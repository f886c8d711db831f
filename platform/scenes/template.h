#pragma once
// Templates: object trees kept in their own content files, instantiated into
// the scene at runtime (effects, spawned objects) or placed by scene files.

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"

namespace av {

class World;

/// A template field: the content path of a template file, parsed and checked
/// when the field is set, so a broken template fails the scene that names it.
struct Template {
    std::string path;
    std::shared_ptr<const nlohmann::json> document;

    explicit operator bool() const { return document != nullptr; }
};

/// Reads and checks a template file; throws SceneError with the file and JSON path on errors.
Template load_template(const std::string& content_relative_path);

/// Makes a copy of the template in the scene at a world pose. Returns null (and
/// logs why) for an empty template.
SceneObject* instantiate(World& world, const Template& t, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent = nullptr);

template <>
struct FieldCodec<Template> {
    static const char* type_name() { return "template"; }
    static nlohmann::json to_json(const Template& t) {
        return t.document ? nlohmann::json(t.path) : nlohmann::json(nullptr);
    }
    static std::string from_json(const nlohmann::json& j, Template& out, const RefResolver&);
    static RefTarget target(const Template&, int) { return {}; }
};

}  // namespace av
