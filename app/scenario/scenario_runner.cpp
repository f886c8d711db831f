#include "app/scenario/scenario_runner.h"

#include <iostream>

#include "app/audio_out.h"
#include "app/runtime.h"
#include "app/scenario/scenario.h"

namespace av::app {

int run_scenario_file(const std::string& path, const std::optional<std::string>& prefs_path, std::ostream& out,
                      bool progress, const std::string& audio_out) {
    return guard_scenario(path, out, [&] {
        const nlohmann::json doc = read_scenario_file(path);
        Scenario scenario(doc, out, progress);
        Runtime runtime(scenario.make_prefs(prefs_path));
        std::unique_ptr<AudioOut> sound;
        if (!audio_out.empty()) {
            std::string error;
            sound = AudioOut::attach(runtime.world(), audio_out, error);
            if (!sound) {
                std::cerr << "aerovelt: " << error << '\n';
                return 2;
            }
            scenario.set_frame_hooks({{}, [&](long) { sound->frame(scenario.frame_time()); }});
        }
        scenario.start(runtime);
        scenario.run_steps();
        const int code = scenario.finish();
        if (sound && !sound->finish(out, std::cerr)) return 2;
        return code;
    });
}

}  // namespace av::app
