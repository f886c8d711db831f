/*
 * Plays one scenario file on a runtime without a window and lets optional observers follow it: a
 * WAV recording, a flight recording, a ghost and a telemetry CSV. The observers are made before
 * the scenario starts, are fed by its frame hooks around each frame, and are closed once the steps
 * have run. Exit code 2 for a sound or telemetry file that fails takes the place of the scenario's
 * own code.
 */
#include "app/scenario/scenario_runner.h"

#include <iostream>

#include "app/audio_out.h"
#include "app/replay/flight_recorder.h"
#include "app/replay/ghost_source.h"
#include "app/replay/telemetry.h"
#include "app/runtime.h"
#include "app/scenario/scenario.h"

namespace av::app {

int run_scenario_file(const std::string& path, const std::optional<std::string>& prefs_path, std::ostream& out,
                      bool progress, const std::string& audio_out, const std::string& record_file,
                      const std::string& telemetry_csv, const std::string& ghost_file) {
    return guard_scenario(path, out, [&] {
        const nlohmann::json doc = read_scenario_file(path);
        Scenario scenario(doc, out, progress);
        // The scenario comes first because the runtime is built on the preference store that the
        // scenario makes from the file.
        Runtime runtime(scenario.make_prefs(prefs_path));
        std::unique_ptr<AudioOut> sound;
        if (!audio_out.empty()) {
            std::string error;
            sound = AudioOut::attach(runtime.world(), audio_out, error);
            if (!sound) {
                std::cerr << "aerovelt: " << error << '\n';
                return 2;
            }
        }
        std::optional<FlightRecorder> recorder;
        if (!record_file.empty()) recorder.emplace(FlightRecorder::to_file(record_file));
        std::optional<GhostSource> ghost;
        if (!ghost_file.empty()) ghost.emplace(GhostSource::file(ghost_file));
        TelemetryCsv telemetry;
        if (!telemetry_csv.empty() && !telemetry.open(telemetry_csv)) {
            std::cerr << "aerovelt: cannot write the telemetry file " << telemetry_csv << '\n';
            return 2;
        }
        if (sound || recorder || ghost) {
            World& world = runtime.world();
            // The hooks hold references to the locals above, so they are valid only while this
            // function body runs.
            scenario.set_frame_hooks({[&](long) {
                                          if (recorder) recorder->before_frame(world);
                                          if (ghost) ghost->before_frame(world);
                                      },
                                      [&](long) {
                                          // A telemetry row is written only when after_frame
                                          // returns true, so the rows carry the recorder's own
                                          // time.
                                          if (recorder && recorder->after_frame(world, static_cast<float>(scenario.frame_time()),
                                                                                scenario.touches_routed_to_ui())) {
                                              telemetry.row(recorder->recorded_seconds(), sample_flight(world));
                                          }
                                          if (sound) sound->frame(scenario.frame_time());
                                      }});
        }
        scenario.start(runtime);
        scenario.run_steps();
        if (recorder) recorder->close(runtime.world());
        // The outcome is printed before the files are finished, so the counts appear even when a
        // file then fails.
        const int code = scenario.finish();
        if (sound && !sound->finish(out, std::cerr)) return 2;
        if (!telemetry.close()) {
            std::cerr << "aerovelt: cannot write the telemetry file " << telemetry_csv << '\n';
            return 2;
        }
        return code;
    });
}

}  // namespace av::app
