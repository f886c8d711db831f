#pragma once
// Builds object trees from scene and template JSON into a world, outside the
// scene (detached), so that nothing runs until the whole tree is known good.
//
// An object:
//   {"name": "Plane", "tag": "Player", "active": true,
//    "position": [0, 1, 0], "euler": [0, 90, 0], "scale": [1, 1, 1],
//    "template": "templates/plane.json",          // optional: start from a template
//    "components": [{"class": "HeliController", "enabled": true,
//                    "fields": {"speed": 2.5, "target": "Route/Ring1"}}],
//    "children": [ ... ],
//    "overrides": {"HeliController": {"boundry_val": 800}, "Cameras/Chase:Camera": {"field_of_view": 70}}}
// "overrides" sets fields of components that the object's template brought;
// they are set after the template's own values.
// References are object paths from a scene root ("Canvas/Panel"); inside a
// template they are relative to the template's root ("." is the root itself),
// and a leading slash ("/Level/Controller") names an object of the scene the
// template is placed in.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ref.h"
#include "platform/core/string_map.h"

namespace av {

class World;
class SceneObject;
class Component;
struct FieldInfo;

/// A content error; the message names the file, the JSON path and what is wrong.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a JSON file; throws SceneError when it is missing or not JSON.
nlohmann::json read_json_file(const std::string& label, const std::string& path);

class SceneBuilder {
public:
    /// `file_label` names the file in error messages.
    SceneBuilder(World& world, std::string file_label);
    ~SceneBuilder();

    /// Builds the objects of a JSON array as detached roots (fields are set by finish()).
    /// A scene replaces the current one, so its references may name its own
    /// objects and those kept through scene loads, not the rest of the current scene.
    /// The builder keeps pointers into `objects` until finish(): it must outlive that call.
    void build_roots(const nlohmann::json& objects, const std::string& json_path);
    void build_roots(nlohmann::json&& objects, const std::string& json_path) = delete;
    /// Builds one template instance as a detached root.
    SceneObject& build_template_instance(const nlohmann::json& object);
    /// Sets every field, resolving references, then asks every component built
    /// whether it can run with them (Component::check_fields); throws
    /// SceneError on the first bad field or refused component.
    void finish();
    /// Deletes everything built (after an error).
    void discard();
    /// Checking a template on its own: scene paths ("/...") are left unset.
    void set_checking_template(bool checking) { checking_template_ = checking; }

    const std::vector<SceneObject*>& roots() const { return roots_; }

private:
    struct Document;
    struct PendingField {
        Component* component;
        const FieldInfo* field;
        const nlohmann::json* value;
        std::string json_path;
        const Document* document;
    };
    /// A component built here, checked by finish() once its fields are set.
    struct FieldCheck {
        Component* component;
        std::string json_path;
    };

    SceneObject& build_object(const nlohmann::json& j, const std::string& json_path, SceneObject* parent,
                              const Document* document);
    void add_components(SceneObject& object, const nlohmann::json& components, const std::string& json_path,
                        const Document* document);
    /// Field values for components a template brought: {"Class" or "Child/Path:Class": {field: value}}.
    void add_overrides(SceneObject& object, const nlohmann::json& overrides, const std::string& json_path,
                       const Document* document);
    [[noreturn]] void fail(const std::string& json_path, const std::string& what) const;

    World& world_;
    std::string file_label_;
    std::vector<SceneObject*> roots_;
    StringMap<std::vector<SceneObject*>> roots_by_name_;  // roots_ by name, for finish()
    std::vector<Ref<SceneObject>> created_;  // every object made without a parent, for discard()
    std::vector<std::unique_ptr<Document>> documents_;
    std::vector<std::shared_ptr<const nlohmann::json>> kept_documents_;  // templates whose values are pending
    std::vector<PendingField> pending_;
    std::vector<FieldCheck> checks_;
    bool checking_template_ = false;
    bool replacing_scene_ = false;  // set by build_roots
};

}  // namespace av
