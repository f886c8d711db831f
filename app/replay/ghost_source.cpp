/*
 * Gives each new level run the track of a stored flight. before_frame spots the run by its
 * Game_Manager, picks the recording, reads it and passes its track points to the scene's
 * GhostFlight.
 */
#include "app/replay/ghost_source.h"

#include <string>
#include <vector>

#include "app/replay/flight_state.h"
#include "app/replay/replay_file.h"
#include "app/replay/replay_folder.h"
#include "game/level_play/Game_Manager.h"
#include "game/level_play/hud/GhostFlight.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace av::app {

GhostSource GhostSource::best_runs_in(std::filesystem::path folder) { return GhostSource(std::move(folder), true); }
GhostSource GhostSource::file(std::filesystem::path recording) { return GhostSource(std::move(recording), false); }

void GhostSource::before_frame(World& world) {
    Game_Manager* current = Game_Manager::instance.get();
    if (!current || run_.get() == current) return;
    // Remembered before any check, so a run without a usable recording is looked at, and logged,
    // only once instead of every frame.
    run_.reset(current);
    const std::string level = world.scenes().current_name();
    GhostFlight* ghost = world.find_component<GhostFlight>();
    if (!ghost || !is_level_scene(level)) return;
    const std::filesystem::path recording = folder_ ? best_run_file(where_, level) : where_;
    std::error_code ec;
    // In a folder a missing file is the normal state of a level not yet flown, so it stays silent;
    // a missing file given by name goes on to the reader and its error is logged.
    if (folder_ && !std::filesystem::exists(recording, ec)) return;  // no best run yet
    std::string error;
    const std::optional<Replay> replay = read_replay_file(recording, error);
    if (!replay) {
        log().write("REPLAY: no ghost from " + recording.filename().string() + ": " + error);
        return;
    }
    // A track holds positions in its own level's scene, so one from another level is refused.
    if (replay->header.level != level) {
        log().write("REPLAY: no ghost from " + recording.filename().string() + ": it is a run of " + replay->header.level);
        return;
    }
    std::vector<GhostFlight::Point> track;
    track.reserve(replay->track.size());
    for (const TrackPoint& p : replay->track) track.push_back({p.seconds, p.position, p.rotation, p.rings});
    ghost->fly(std::move(track));
    log().write("REPLAY: the ghost flies " + recording.filename().string());
}

}  // namespace av::app
