/*
 * Keeps a folder of recordings tidy after a run closes. A completed run is first weighed against
 * the level's stored best and copied over it if it wins; then the older runs are deleted. The copy
 * has to come first, because the deletion may take the new run itself when `recent` is 0.
 */
#include "app/replay/replay_folder.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/log/log.h"

namespace av::app {
namespace {

constexpr std::string_view kBestPrefix = "best-";

// Expects `run` to be completed, which the caller checks. Five rings in 80 s beat four in 60 s; a
// tie on both keeps the old best.
bool better_than(const FlightEnd& run, const FlightEnd& best) {
    if (best.outcome != FlightOutcome::Complete) return true;
    if (run.rings != best.rings) return run.rings > best.rings;
    return run.seconds < best.seconds;
}

}  // namespace

std::filesystem::path best_run_file(const std::filesystem::path& folder, const std::string& level) {
    return folder / (std::string(kBestPrefix) + level + ".avr");
}

void keep_best_and_recent(const std::filesystem::path& folder, const std::string& level, const std::filesystem::path& run,
                          const FlightEnd& end, std::size_t recent) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (end.outcome == FlightOutcome::Complete) {
        const fs::path best = best_run_file(folder, level);
        std::string error;
        const std::optional<Replay> old = read_replay_file(best, error);
        if (!old || !old->end || better_than(end, *old->end)) {
            fs::copy_file(run, best, fs::copy_options::overwrite_existing, ec);
            if (ec) log().write("REPLAY: cannot keep the best run as " + best.string() + ": " + ec.message());
        }
    }
    std::vector<std::pair<fs::file_time_type, fs::path>> runs;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".avr" || name.starts_with(kBestPrefix) || !entry.is_regular_file(ec)) continue;
        runs.emplace_back(entry.last_write_time(ec), entry.path());
    }
    if (runs.size() <= recent) return;
    // Pairs compare by write time, then path, so the newest come first. With five runs and
    // `recent` 3, indexes 3 and 4 go.
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a > b; });
    for (std::size_t i = recent; i < runs.size(); ++i) {
        // A file already gone returns false with `ec` clear, so it is not logged.
        if (!fs::remove(runs[i].second, ec) && ec) log().write("REPLAY: cannot remove the old run " + runs[i].second.string() + ": " + ec.message());
    }
}

}  // namespace av::app
