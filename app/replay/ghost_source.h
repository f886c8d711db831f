#pragma once
// Hands a level run the track of a stored run for its ghost (GhostFlight):
// in the window, the level's best run beside the preference store
// (replay_folder.h); with --ghost FILE, that recording whatever the level. A
// recording that cannot be read, or is of another level, gives no ghost and
// one log line.

#include <filesystem>

#include "platform/core/ref.h"

namespace av {
class World;
}
class Game_Manager;

namespace av::app {

class GhostSource {
public:
    static GhostSource best_runs_in(std::filesystem::path folder);
    static GhostSource file(std::filesystem::path recording);

    /// Call before each frame: gives a level run that has just begun its ghost.
    void before_frame(World& world);

private:
    GhostSource(std::filesystem::path where, bool folder) : where_(std::move(where)), folder_(folder) {}

    std::filesystem::path where_;
    bool folder_ = false;
    Ref<Game_Manager> run_;  // the level run last given a ghost (or found without one)
};

}  // namespace av::app
