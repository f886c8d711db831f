/*
 * Sets up a world with its services and scene manager, loads the first scene and, in headless
 * mode, steps it at a fixed frame time until the time is up or a signal asks it to stop.
 */
#include "app/runtime.h"

#include <atomic>
#include <csignal>
#include <iostream>

#include "app/services.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace av::app {
namespace {

// Set by the signal handler and read by the frame loop, so a stop takes effect between frames.
std::atomic<bool> stop_requested{false};

extern "C" void request_stop(int) { stop_requested = true; }

bool all_digits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

Runtime::Runtime(std::unique_ptr<Prefs> prefs) {
    // Class-wide state outlives a world, so it is reset before the services and scenes of a new
    // run.
    reset_shared_state();
    install_services(world_, std::move(prefs));
    scenes_ = std::make_unique<SceneManager>(world_);
}

Runtime::~Runtime() {
    // Components go before the services they use.
    world_.clear_scene();
    scenes_.reset();
}

std::string Runtime::load_first_scene(const std::string& name_or_index) {
    if (name_or_index.empty()) return scenes_->load_now(0);
    if (all_digits(name_or_index)) {
        // Six digits at most keep std::stoi within the range of int.
        if (name_or_index.size() > 6) return "no scene with build index " + name_or_index;
        return scenes_->load_now(std::stoi(name_or_index));
    }
    return scenes_->load_now(name_or_index);
}

int run_headless(const std::string& scene, std::optional<double> seconds, float frame_time,
                 std::unique_ptr<Prefs> prefs) {
    log().set_echo(&std::cout);
    Runtime runtime(std::move(prefs));
    install_network(runtime.world());
    if (const std::string error = runtime.load_first_scene(scene); !error.empty()) {
        std::cerr << "aerovelt: cannot load the first scene: " << error << '\n';
        return 2;
    }
    std::signal(SIGINT, request_stop);
    std::signal(SIGTERM, request_stop);
    double elapsed = 0.0;
    // The half frame rounds to the nearest frame count: at 0.3 s a frame, 1.0 s runs 3 frames and
    // 1.1 s runs 4. Without `seconds` it runs until stopped.
    while (!stop_requested && (!seconds || elapsed + frame_time * 0.5 < *seconds)) {
        runtime.world().step(frame_time);
        elapsed += frame_time;
    }
    return 0;
}

}  // namespace av::app
