#include "app/window_session.h"

#include "platform/log/log.h"

// SDL keeps its D-Bus connection (screen saver, input methods) open while
// its video is, which is the life of the process (see window.cpp); the leak
// checker of sanitizer builds would report it at exit.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace av::app {

DesktopControls game_controls() {
    DesktopControls c;
    c.stick_class = "Aircraft_Handle";
    c.stick_travel_field = "guiTouchOffset";
    c.throttle_object = "Throttle";
    return c;
}

WindowSession::WindowSession(std::unique_ptr<Prefs> prefs, const WindowOptions& options, bool desktop_input)
    : runtime_(std::move(prefs)), window_(std::make_unique<Window>(options)), renderer_(std::make_unique<Renderer>()) {
    const glm::ivec2 size = window_->drawable_size();
    world().screen() = {size.x > 0 ? size.x : options.width, size.y > 0 ? size.y : options.height};
    if (desktop_input) {
        input_ = std::make_unique<DesktopInput>(*window_, game_controls());
        world().add_system(SystemSlot::Input, *input_);
    }
    world().add_system(SystemSlot::Render, *renderer_);
    ads_ = std::make_unique<AdOverlay>(*renderer_, input_.get());
}

WindowSession::~WindowSession() {
    // The scene goes while the context is still there; the systems leave first.
    ads_.reset();
    world().remove_system(*renderer_);
    if (input_) world().remove_system(*input_);
    world().clear_scene();
}

std::string WindowSession::load_first_scene(const std::string& scene) {
    if (!scene.empty()) return runtime_.load_first_scene(scene);
    const std::string error = runtime_.load_first_scene("");
    if (error.empty()) return {};
    for (const char* fallback : {"Splash", "Menu"}) {
        if (runtime_.load_first_scene(fallback).empty()) {
            log().write(std::string("APP: build index 0 does not load (") + error + "); starting from " + fallback);
            return {};
        }
    }
    return error;
}

}  // namespace av::app
