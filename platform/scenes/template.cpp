#include "platform/scenes/template.h"

#include <map>
#include <set>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/scenes/content.h"
#include "platform/scenes/scene_builder.h"

namespace av {
namespace {

std::map<std::string, Template>& template_cache() {
    static std::map<std::string, Template> cache;
    return cache;
}

// Templates being checked right now, to report a template that contains itself.
std::set<std::string>& templates_in_progress() {
    static std::set<std::string> in_progress;
    return in_progress;
}

}  // namespace

Template load_template(const std::string& relative) {
    const auto path = content_path(relative);
    if (!path) throw SceneError(relative + ": a template path must stay inside the content directory");
    // Keyed by the file, not the text naming it: another content directory, or
    // another spelling of the same path, must not share or dodge an entry.
    const std::string key = path->string();
    auto& cache = template_cache();
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    if (templates_in_progress().contains(key)) throw SceneError(relative + ": the template contains itself");

    Template t{relative, std::make_shared<const nlohmann::json>(read_json_file(relative, path->string()))};
    templates_in_progress().insert(key);
    try {
        // Check it by building one copy outside any scene.
        World scratch;
        SceneBuilder builder(scratch, relative);
        builder.set_checking_template(true);
        try {
            builder.build_template_instance(*t.document);
            builder.finish();
        } catch (...) {
            builder.discard();
            throw;
        }
        builder.discard();
    } catch (...) {
        templates_in_progress().erase(key);
        throw;
    }
    templates_in_progress().erase(key);
    cache.emplace(key, t);
    return t;
}

SceneObject* instantiate(World& world, const Template& t, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent) {
    if (!t.document) {
        log().write("SCENE: cannot instantiate an empty template");
        return nullptr;
    }
    SceneBuilder builder(world, t.path);
    try {
        SceneObject& root = builder.build_template_instance(*t.document);
        builder.finish();
        root.transform().set_position(position);
        root.transform().set_rotation(rotation);
        if (parent) {
            root.set_parent(parent, true);  // joins the scene with its parent
        } else {
            world.attach(root);
        }
        return &root;
    } catch (const SceneError& e) {
        // Checked when loaded, so only a template changed on disk since can get here.
        builder.discard();
        log().write(std::string("SCENE: cannot instantiate: ") + e.what());
        return nullptr;
    }
}

std::string FieldCodec<Template>::from_json(const nlohmann::json& j, Template& out, const RefResolver&) {
    if (j.is_null()) {
        out = Template{};
        return {};
    }
    if (!j.is_string()) return detail::expected("a template path or null", j);
    try {
        out = load_template(j.get<std::string>());
    } catch (const SceneError& e) {
        return std::string("bad template: ") + e.what();
    }
    return {};
}

}  // namespace av
