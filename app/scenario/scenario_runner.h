#pragma once
// Runs a scenario file headless (its format is in the README) on a runtime of
// its own, through Scenario (scenario.h). Prints one line per failed
// expectation and, last, "N passed, M failed".

#include <iosfwd>
#include <optional>
#include <string>

namespace av::app {

/// Exit code: 0 when every expectation held, 1 when one failed, 2 when the
/// file itself is bad (the message names the step).
/// With `progress`, a flight line (time, height, speed, checkpoints) is
/// printed every two seconds of frame time while an aircraft flies.
/// With `audio_out`, the game's mix is recorded to that WAV file (AudioOut);
/// exit code 2 when it cannot be. With `record_file`, the first level run is
/// recorded there (FlightRecorder), and with `telemetry_csv` its series
/// written as CSV (TelemetryCsv), as a replay of the recording writes it.
/// With `ghost_file`, the level's ghost flies that recording (GhostSource).
int run_scenario_file(const std::string& path, const std::optional<std::string>& prefs_path, std::ostream& out,
                      bool progress = false, const std::string& audio_out = {}, const std::string& record_file = {},
                      const std::string& telemetry_csv = {}, const std::string& ghost_file = {});

}  // namespace av::app
