/*
 * Switches scenes by name or build index, at once through load_now or at the end of the frame
 * through load. The constructor reads the build list and registers with the world; the destructor
 * undoes the registration. A deferred request waits in requested_ until end_of_frame hands it to
 * load_now. The new scene is built and checked there while the current one still stands, and the
 * current name, index and load count change only on success.
 */
#include "platform/scenes/scene_manager.h"

#include "platform/log/log.h"
#include "platform/scenes/content.h"
#include "platform/scenes/scene_builder.h"

namespace av {

SceneManager::SceneManager(World& world) : world_(world) {
    const auto path = content_path("build_list.json");
    const nlohmann::json list = read_json_file("build_list.json", path->string());
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
        throw SceneError("build_list.json: /: expected {\"scenes\": [\"Name\", ...]}");
    }
    for (std::size_t i = 0; i < list["scenes"].size(); ++i) {
        const auto& name = list["scenes"][i];
        if (!name.is_string()) throw SceneError("build_list.json: /scenes/" + std::to_string(i) + ": expected a scene name");
        build_list_.push_back(name.get<std::string>());
    }
    // Registered last, so a bad build list throws before the world holds a pointer to this object.
    world_.set_scenes(this);
    world_.add_system(SystemSlot::Scenes, *this);
}

SceneManager::~SceneManager() {
    world_.set_scenes(nullptr);
    world_.remove_system(*this);
}

// Names must match exactly; a repeated name gives its lowest index.
int SceneManager::index_of(std::string_view scene_name) const {
    for (std::size_t i = 0; i < build_list_.size(); ++i) {
        if (build_list_[i] == scene_name) return static_cast<int>(i);
    }
    return -1;
}

std::string SceneManager::load_now(int build_index) {
    // Negative values are refused before the cast to an unsigned index below.
    if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
        return "no scene with build index " + std::to_string(build_index) + " (the build list has " +
               std::to_string(build_list_.size()) + ")";
    }
    return load_now(build_list_[static_cast<std::size_t>(build_index)]);
}

std::string SceneManager::load_now(std::string_view scene_name) {
    // The name has to be in the build list before a path is made from it.
    const int index = index_of(scene_name);
    if (index < 0) return "scene \"" + std::string(scene_name) + "\" is not in the build list";
    const std::string label = "scenes/" + std::string(scene_name) + ".json";
    const auto path = content_path(label);
    if (!path) return label + ": not a content path";

    SceneBuilder builder(world_, label);
    try {
        const nlohmann::json doc = read_json_file(label, path->string());
        if (!doc.is_object()) throw SceneError(label + ": /: expected {\"objects\": [...]}");
        for (const auto& [key, value] : doc.items()) {
            // "generated_by" says how the file is made (a script, or "hand"); the game ignores it.
            if (key != "objects" && key != "generated_by") {
                throw SceneError(label + ": /" + key + ": unknown key \"" + key + "\"");
            }
        }
        // Static and named, so both branches below are lvalues that outlive finish(). A temporary
        // would select the deleted overload of build_roots.
        static const nlohmann::json no_objects = nlohmann::json::array();
        // The builder keeps pointers into the document until finish().
        builder.build_roots(doc.contains("objects") ? doc["objects"] : no_objects, "/objects");
        builder.finish();
    } catch (const SceneError& e) {
        // The document went out of scope with the try block; discard() does not read it.
        builder.discard();
        return e.what();
    }
    // Nothing before this line touches the running scene, so each earlier return leaves it in
    // place.
    world_.clear_scene();
    current_name_ = std::string(scene_name);
    current_index_ = index;
    world_.attach(builder.roots());
    ++loads_;
    return {};
}

// A later request in the same frame, by name or index, replaces this one.
void SceneManager::load(std::string_view scene_name) { requested_ = std::string(scene_name); }

void SceneManager::load(int build_index) { requested_ = build_index; }

void SceneManager::end_of_frame(World&) {
    if (!requested_) return;
    const auto request = std::move(*requested_);
    // Cleared before loading, so that a request made during the load is kept for the next call.
    requested_.reset();
    const std::string error = std::holds_alternative<int>(request) ? load_now(std::get<int>(request))
                                                                   : load_now(std::get<std::string>(request));
    if (!error.empty()) log().write("SCENE: cannot load: " + error);
}

}  // namespace av
