#pragma once
// The window's folder of recordings: every run as "LEVEL-YYYYMMDD-HHMMSS.avr",
// and each level's best completed run beside them as "best-LEVEL.avr". A
// completed run is better than the best one when it collected more rings, or
// as many in less time. Of the runs, only the newest few are kept.

#include <cstddef>
#include <filesystem>
#include <string>

#include "app/replay/replay_file.h"

namespace av::app {

/// The file of `level`'s best run in `folder`.
std::filesystem::path best_run_file(const std::filesystem::path& folder, const std::string& level);

/// After the recording `run` of `level` closed with `end`: copies it to the
/// level's best when it is better (or there is no readable best), then
/// removes all runs but the `recent` newest (by write time). Failures are
/// logged and leave the files as they are.
void keep_best_and_recent(const std::filesystem::path& folder, const std::string& level, const std::filesystem::path& run,
                          const FlightEnd& end, std::size_t recent);

}  // namespace av::app
