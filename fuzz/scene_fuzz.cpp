// The scene loader on one scene file: load it as a scene of the build list,
// run a few frames of it, unload it. Templates and the rest of the content
// are the real ones.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>

#include "app/runtime.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scenes/content.h"
#include "platform/scenes/scene_manager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto& content = av::fuzz::mirrored_content_dir();
    av::set_content_dir(content);
    const std::string list = R"({"scenes": ["Fuzz"]})";
    av::fuzz::write_file(content / "build_list.json", reinterpret_cast<const std::uint8_t*>(list.data()), list.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    av::fuzz::write_file(av::content_dir() / "scenes" / "Fuzz.json", data, size);
    av::log().clear();
    av::app::Runtime runtime(std::make_unique<av::Prefs>());
    if (runtime.scenes().load_now("Fuzz").empty()) {
        for (int i = 0; i < 3; ++i) runtime.world().step(1.0f / 60.0f);
    }
    return 0;
}
