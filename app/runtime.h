#pragma once
// One run of the game: the world, its services and the scene manager, set up
// the same way for every mode of the executable.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/scenes/scene_manager.h"

namespace av::app {

class Runtime {
public:
    /// `prefs` null: the store in memory. Throws SceneError for a bad build list.
    explicit Runtime(std::unique_ptr<Prefs> prefs);
    ~Runtime();

    World& world() { return world_; }
    SceneManager& scenes() { return *scenes_; }

    /// Loads the first scene, by name or by build index written as digits.
    std::string load_first_scene(const std::string& name_or_index);

private:
    World world_;
    std::unique_ptr<SceneManager> scenes_;
};

/// The headless mode: runs frames at a fixed frame time, printing the log.
/// Returns the process exit code.
int run_headless(const std::string& scene, std::optional<double> seconds, float frame_time,
                 std::unique_ptr<Prefs> prefs);

}  // namespace av::app
