/*
 * Turns scene and template JSON into detached object trees in two passes. The first walks the
 * JSON, creates objects and components, and queues each field value with the scope its references
 * are read in. The second, finish(), sets the queued values in order and then asks the components
 * whether they can run with them. Fields wait because a reference may name an object that comes
 * later in the document. The queue points into the JSON, which therefore has to stay alive until
 * finish() is done. A fault throws SceneError, after which discard() removes what was built.
 */
#include "platform/scenes/scene_builder.h"

#include <optional>
#include <set>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/log/printable.h"
#include "platform/scenes/json_text.h"
#include "platform/scenes/template.h"

namespace av {

using Json = nlohmann::json;

// The texts from the reading and parsing helpers do not name the file, so the label is put in
// front of both here.
nlohmann::json read_json_file(const std::string& label, const std::string& path) {
    std::string error;
    const std::optional<std::string> text = read_regular_file(path, kMaxJsonFileBytes, error);
    if (!text) throw SceneError(label + ": " + error);
    std::optional<Json> doc = parse_json_text(*text, error);
    if (!doc) throw SceneError(label + ": " + error);
    return std::move(*doc);
}

// The scope that reference paths are read in: the scene, or one template instance.
struct SceneBuilder::Document {
    SceneObject* template_root = nullptr;  // null: the scene itself
    const SceneBuilder* builder = nullptr;

    // Inside a template "Route/Ring1" is looked up below template_root, while "/Level/Controller"
    // leaves the template and is looked up among scene roots. In the scene itself the leading
    // slash makes no difference. Built roots come before running ones of the same name, and they
    // are found only once finish() has filled roots_by_name_. Null means that nothing matched.
    SceneObject* resolve(std::string_view path) const {
        if (template_root && !path.starts_with('/')) {
            if (path.empty() || path == ".") return template_root;
            return template_root->find_child(path);
        }
        if (path.starts_with('/')) path.remove_prefix(1);
        const std::size_t slash = path.find('/');
        // "Canvas/Panel" splits into the root name "Canvas" and the rest "Panel".
        const std::string_view first = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // The built roots by name, so that a scene of N roots with a reference
        // each resolves in time linear in N.
        if (const auto it = builder->roots_by_name_.find(first); it != builder->roots_by_name_.end()) {
            // Several roots may share a name; the first one below which the rest is found wins.
            for (SceneObject* r : it->second) {
                if (SceneObject* found = r->find_child(rest)) return found;
            }
        }
        // A template placed at runtime points into the running scene; a scene
        // being loaded only at what outlives the one it replaces.
        for (SceneObject* r : builder->world_.roots()) {
            if (r->name() != first || (builder->replacing_scene_ && !r->survives_scene_load())) continue;
            if (SceneObject* found = r->find_child(rest)) return found;
        }
        return nullptr;
    }
};

SceneBuilder::SceneBuilder(World& world, std::string file_label)
    : world_(world), file_label_(std::move(file_label)) {
    // Entry 0 is the scene's own scope, which build_roots passes down. Documents are held by
    // pointer so that their addresses, kept in pending_, survive growth of the vector.
    documents_.push_back(std::make_unique<Document>(Document{nullptr, this}));
}

// Defined here because destroying documents_ needs the complete Document type.
SceneBuilder::~SceneBuilder() = default;

void SceneBuilder::fail(const std::string& json_path, const std::string& what) const {
    // Both may quote the file (a key, a value): a short excerpt is enough to find it.
    throw SceneError(file_label_ + ": " + excerpt(escape_controls(json_path.empty() ? "/" : json_path), 300) + ": " +
                     excerpt(escape_controls(what), 400));
}

void SceneBuilder::build_roots(const Json& objects, const std::string& json_path) {
    if (!objects.is_array()) fail(json_path, "expected an array of objects");
    // From here on resolve() accepts, of the running roots, just those that survive a scene load.
    replacing_scene_ = true;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        roots_.push_back(&build_object(objects[i], json_path + "/" + std::to_string(i), nullptr, documents_[0].get()));
    }
}

// The null document makes build_object open a new scope with this object as its root, so its
// relative references stay inside the instance.
SceneObject& SceneBuilder::build_template_instance(const Json& object) {
    SceneObject& root = build_object(object, "", nullptr, nullptr);
    roots_.push_back(&root);
    return root;
}

// Builds one object and, by recursion, its children. A null `document` marks the root of a
// template instance. The object's own keys are applied on top of what a template brought: name,
// tag, active state and transform replace the template's, while components and children are added
// to it.
SceneObject& SceneBuilder::build_object(const Json& j, const std::string& json_path, SceneObject* parent,
                                        const Document* document) {
    static const std::set<std::string> known = {"name",     "tag",        "active",   "position", "euler",
                                                "scale",    "components", "children", "template",
                                                "overrides"};
    if (!j.is_object()) fail(json_path, "expected an object, got " + j.dump());
    for (const auto& [key, value] : j.items()) {
        // A template file's root may say how the file is made ("generated_by"); the game ignores it.
        const bool template_note = key == "generated_by" && !document;
        if (!known.contains(key) && !template_note) fail(json_path + "/" + key, "unknown key \"" + key + "\"");
    }

    SceneObject* object = nullptr;
    if (j.contains("template")) {
        const Json& t = j["template"];
        if (!t.is_string()) fail(json_path + "/template", "expected a template path");
        Template tmpl;
        try {
            // A fault in the template is thrown again through fail(), so that the message also
            // names this file and the place that asked for the template.
            tmpl = load_template(t.get<std::string>());
        } catch (const SceneError& e) {
            fail(json_path + "/template", e.what());
        }
        // The template's own values are read later by finish(): keep the document alive.
        kept_documents_.push_back(tmpl.document);
        // Entries from this index on were added by the template, so just these get the longer
        // path.
        const std::size_t first_check = checks_.size();
        object = &build_object(*tmpl.document, "", nullptr, nullptr);
        // The template's components are reported where the scene places it.
        for (std::size_t i = first_check; i < checks_.size(); ++i) {
            // A component at "/components/1" in templates/plane.json, placed by "/objects/0",
            // becomes "/objects/0/template: templates/plane.json: /components/1". Nested templates
            // add one such prefix per level, outermost first.
            checks_[i].json_path = json_path + "/template: " + t.get<std::string>() + ": " + checks_[i].json_path;
        }
    } else {
        // A name of the wrong type counts as empty for now; the check below reports it.
        const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        object = &world_.create_detached(name);
        // Recorded before the steps below can fail, so that discard() can find the object.
        // Children are made detached too and are listed here as well.
        created_.emplace_back(object);
    }
    if (!document) {
        // The root of a template instance opens a document of its own.
        documents_.push_back(std::make_unique<Document>(Document{object, this}));
        // Later values of this object and its children use this scope. When a scene places a
        // template, `document` is already the scene's, so values written in the scene resolve
        // there while the template's own keep the inner scope.
        document = documents_.back().get();
    }
    if (parent) object->set_parent(parent, false);

    if (j.contains("name")) {
        if (!j["name"].is_string()) fail(json_path + "/name", "expected a string");
        object->set_name(j["name"].get<std::string>());
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) fail(json_path + "/tag", "expected a string");
        object->set_tag(j["tag"].get<std::string>());
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) fail(json_path + "/active", "expected a boolean");
        object->set_active(j["active"].get<bool>());
    }
    const RefResolver none;
    // Returns false when the key is absent, so the setter is skipped and a template's value stays.
    // The resolver is empty because a vector holds no references.
    auto read_vec3 = [&](const char* key, glm::vec3& out) {
        if (!j.contains(key)) return false;
        const std::string e = FieldCodec<glm::vec3>::from_json(j[key], out, none);
        if (!e.empty()) fail(json_path + "/" + key, e);
        return true;
    };
    glm::vec3 v;
    if (read_vec3("position", v)) object->transform().set_local_position(v);
    if (read_vec3("euler", v)) object->transform().set_local_euler(v);
    if (read_vec3("scale", v)) object->transform().set_local_scale(v);

    if (j.contains("components")) add_components(*object, j["components"], json_path + "/components", document);
    if (j.contains("children")) {
        const Json& children = j["children"];
        if (!children.is_array()) fail(json_path + "/children", "expected an array of objects");
        for (std::size_t i = 0; i < children.size(); ++i) {
            build_object(children[i], json_path + "/children/" + std::to_string(i), object, document);
        }
    }
    // Comes last, so these values are queued behind the template's own. If the template sets a
    // speed of 2.5 and the override 4, finish() sets 2.5 and then 4. Children added just above can
    // be named too.
    if (j.contains("overrides")) add_overrides(*object, j["overrides"], json_path + "/overrides", document);
    return *object;
}

void SceneBuilder::add_overrides(SceneObject& object, const Json& overrides, const std::string& json_path,
                                 const Document* document) {
    if (!overrides.is_object()) fail(json_path, "expected {\"Class\" or \"Child/Path:Class\": {field: value}}");
    for (const auto& [key, fields] : overrides.items()) {
        const std::string path = json_path + "/" + key;
        // "Cameras/Chase:Camera" gives the child path "Cameras/Chase" and the class "Camera";
        // "HeliController" has no colon and means the object itself. Splitting at the last colon
        // lets object names contain colons.
        const std::size_t colon = key.rfind(':');
        const std::string child_path = colon == std::string::npos ? "" : key.substr(0, colon);
        const std::string class_name = colon == std::string::npos ? key : key.substr(colon + 1);
        SceneObject* target = child_path.empty() ? &object : object.find_child(child_path);
        if (!target) fail(path, "no object \"" + child_path + "\" below \"" + object.name() + "\"");
        Component* component = nullptr;
        for (const auto& c : target->components()) {
            // With several components of one class on the object, the first is taken.
            if (c->class_info().name == class_name) {
                component = c.get();
                break;
            }
        }
        if (!component) fail(path, "object \"" + target->name() + "\" has no " + class_name + " component");
        if (!fields.is_object()) fail(path, "expected an object of field values");
        for (const auto& [field_name, value] : fields.items()) {
            const FieldInfo* field = component->class_info().find_field(field_name);
            const std::string field_path = path + "/" + field_name;
            if (!field) fail(field_path, "unknown field \"" + field_name + "\" of class " + class_name);
            if (field->is_shared) fail(field_path, "\"" + field_name + "\" is class-wide; scenes set only per-object fields");
            // `value` refers to the element inside the JSON, so its address holds for as long as
            // the document does. The scope is that of the file that wrote the override, not of the
            // template it changes.
            pending_.push_back({component, field, &value, field_path, document});
        }
    }
}

void SceneBuilder::add_components(SceneObject& object, const Json& components, const std::string& json_path,
                                  const Document* document) {
    if (!components.is_array()) fail(json_path, "expected an array of components");
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Json& c = components[i];
        const std::string path = json_path + "/" + std::to_string(i);
        if (!c.is_object()) fail(path, "expected a component object");
        for (const auto& [key, value] : c.items()) {
            if (key != "class" && key != "enabled" && key != "fields") fail(path + "/" + key, "unknown key \"" + key + "\"");
        }
        if (!c.contains("class") || !c["class"].is_string()) fail(path, "a component needs \"class\": \"ClassName\"");
        const std::string class_name = c["class"].get<std::string>();
        const ClassInfo* info = ClassRegistry::instance().find(class_name);
        // A registered class without a factory cannot be created from JSON and is reported like an
        // unknown one.
        if (!info || !info->factory) fail(path + "/class", "unknown class \"" + class_name + "\"");

        std::unique_ptr<Component> component = info->factory();
        Component& added = object.add_component(std::move(component));
        // Queued even when no fields are given, because finish() must also check a component that
        // runs on its defaults.
        checks_.push_back({&added, path});
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) fail(path + "/enabled", "expected a boolean");
            // The enabled state is set at once, unlike fields, since it needs no reference.
            added.set_enabled(c["enabled"].get<bool>());
        }
        if (!c.contains("fields")) continue;
        const Json& fields = c["fields"];
        if (!fields.is_object()) fail(path + "/fields", "expected an object of field values");
        for (const auto& [field_name, value] : fields.items()) {
            const FieldInfo* field = info->find_field(field_name);
            const std::string field_path = path + "/fields/" + field_name;
            if (!field) fail(field_path, "unknown field \"" + field_name + "\" of class " + class_name);
            if (field->is_shared) fail(field_path, "\"" + field_name + "\" is class-wide; scenes set only per-object fields");
            pending_.push_back({&added, field, &value, field_path, document});
        }
    }
}

namespace {

// True when a field value holds a scene path ("/Level/Controller") anywhere.
bool names_scene_path(const Json& value) {
    // Any string with a leading slash counts, whether or not the field is a reference. One such
    // string deep in a list makes finish() skip the whole field.
    if (value.is_string()) return value.get_ref<const std::string&>().starts_with('/');
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (names_scene_path(element)) return true;
        }
    }
    return false;
}

}  // namespace

// Runs once the trees are complete. Every field is set before the first check, so a component is
// checked when the others have their values as well. The first error throws and leaves the rest of
// the queue for discard() to drop.
void SceneBuilder::finish() {
    roots_by_name_.clear();
    for (SceneObject* r : roots_) roots_by_name_[r->name()].push_back(r);
    for (const PendingField& p : pending_) {
        // A template checked on its own has no scene around it: its scene paths
        // are resolved (and checked) where the template is placed.
        if (checking_template_ && names_scene_path(*p.value)) continue;
        // The pointer is copied into the resolver; documents_ keeps its target alive.
        const Document* doc = p.document;
        const RefResolver resolver{[doc](std::string_view path) { return doc->resolve(path); }};
        const std::string error = p.field->set(p.component, *p.value, resolver);
        if (!error.empty()) fail(p.json_path, error);
    }
    pending_.clear();
    // The pending values pointed into these documents, so they are released only after the queue
    // is empty.
    kept_documents_.clear();
    // A template checked on its own may be completed by the scene that places
    // it ("overrides"): its components are checked there.
    if (!checking_template_) {
        for (const FieldCheck& c : checks_) {
            const std::string error = c.component->check_fields();
            if (!error.empty()) fail(c.json_path, c.component->class_info().name + ": " + error);
        }
    }
    checks_.clear();
}

// Usable after a failure in either pass. An object that is already gone gives a null Ref and is
// skipped. The queues are cleared without following their pointers, since the components, and
// perhaps the JSON, no longer exist.
void SceneBuilder::discard() {
    for (const Ref<SceneObject>& r : created_) {
        if (SceneObject* o = r.get()) world_.discard(*o);
    }
    created_.clear();
    roots_.clear();
    pending_.clear();
    checks_.clear();
}

}  // namespace av
