// The template loader on one template file: load (and so check) it, place
// one instance into a world and run a frame.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/runtime.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scenes/content.h"
#include "platform/scenes/scene_builder.h"
#include "platform/scenes/template.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    av::set_content_dir(av::fuzz::mirrored_content_dir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A name of its own each time: loaded templates are kept by file name.
    static unsigned long serial = 0;
    const std::string relative = "templates/fuzz_" + std::to_string(serial++) + ".json";
    const std::filesystem::path path = av::content_dir() / relative;
    av::fuzz::write_file(path, data, size);
    av::log().clear();
    try {
        const av::Template t = av::load_template(relative);
        av::app::Runtime runtime(std::make_unique<av::Prefs>());
        if (av::instantiate(runtime.world(), t, {0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr)) {
            runtime.world().step(1.0f / 60.0f);
        }
    } catch (const av::SceneError&) {
        // refused with its line: what the loader must do
    }
    std::filesystem::remove(path);
    return 0;
}
