/*
 * Ties one scenario file to a fresh runtime and plays it from start to finish inside the guard
 * that turns faults into exit code 2.
 */
#include "app/scenario/scenario_runner.h"

#include "app/runtime.h"
#include "app/scenario/scenario.h"

namespace av::app {

int run_scenario_file(const std::string& path, const std::optional<std::string>& prefs_path, std::ostream& out,
                      bool progress) {
    return guard_scenario(path, out, [&] {
        const nlohmann::json doc = read_scenario_file(path);
        Scenario scenario(doc, out, progress);
        // The scenario exists first because it supplies the store this constructor takes.
        Runtime runtime(scenario.make_prefs(prefs_path));
        scenario.start(runtime);
        scenario.run_steps();
        return scenario.finish();
    });
}

}  // namespace av::app
