// The scenario runner on one scenario file: read it, set it up and run its
// steps, with at most a few seconds of frames so that every input ends soon.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>

#include "app/runtime.h"
#include "app/scenario/scenario.h"
#include "fuzz/fuzz_support.h"
#include "platform/log/log.h"
#include "platform/scenes/scene_builder.h"

namespace {

constexpr long kFrameBudget = 240;

struct OutOfFrames {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = av::fuzz::scratch_dir() / "scenario.json";
    av::fuzz::write_file(path, data, size);
    av::log().clear();
    std::ostringstream out;
    try {
        av::app::guard_scenario(path.string(), out, [&] {
            const nlohmann::json doc = av::app::read_scenario_file(path.string());
            av::app::Scenario scenario(doc, out);
            av::app::Runtime runtime(scenario.make_prefs(std::nullopt));
            scenario.set_frame_hooks({[](long frames) {
                                          if (frames >= kFrameBudget) throw OutOfFrames{};
                                      },
                                      {}});
            scenario.start(runtime);
            scenario.run_steps();
            return scenario.finish();
        });
    } catch (const OutOfFrames&) {
    }
    return 0;
}
