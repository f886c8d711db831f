/*
 * Loads models on demand into a map that lasts until the program exits, so a name is tried at most
 * once and the pointers handed out stay valid.
 */
#include "platform/render/model_library.h"

#include <map>
#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/scenes/content.h"

namespace av {

const Model* find_model(std::string_view name) {
    // Null for a name that could not be loaded.
    static std::map<std::string, std::unique_ptr<Model>, std::less<>> models;
    if (const auto found = models.find(name); found != models.end()) return found->second.get();
    // The entry is made before loading, so a failure leaves a null that later calls find above
    // without trying or logging again.
    std::unique_ptr<Model>& slot = models[std::string(name)];
    // An empty name or one with a slash in it never becomes a path.
    const bool plain = !name.empty() && name.find_first_of("/\\") == std::string_view::npos;
    const std::optional<std::filesystem::path> path = plain ? content_path("models/" + std::string(name) + ".glb") : std::nullopt;
    std::string error;
    if (!path) {
        error = "\"" + std::string(name) + "\" is not a model's name";
    } else if (std::optional<Model> model = load_gltf_model(*path, error)) {
        slot = std::make_unique<Model>(std::move(*model));
    }
    if (!slot) log().write("MODEL: cannot load " + error);
    return slot.get();
}

}  // namespace av
