#include "app/screenshot.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/window_session.h"
#include "platform/log/log.h"

// Compiled here with internal linkage, as the decoders are.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace av::app {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrameTime = 1.0f / 60.0f;

/// No display: SDL's offscreen driver (which has OpenGL) rather than whatever
/// it would try first. No sound either way.
void choose_drivers() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
}

}  // namespace

bool write_png(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

int run_screenshot(const std::string& file, double at, const std::string& scene, std::unique_ptr<Prefs> prefs) {
    choose_drivers();
    log().set_echo(&std::cout);
    std::unique_ptr<WindowSession> session;
    try {
        session = std::make_unique<WindowSession>(std::move(prefs), WindowOptions{"Aerovelt", kWidth, kHeight, true, false}, false);
    } catch (const WindowError& e) {
        std::cerr << "aerovelt: cannot open a window for the screenshot: " << e.what() << '\n';
        return 2;
    }
    World& world = session->world();
    world.screen() = {kWidth, kHeight};
    Renderer& renderer = session->renderer();
    renderer.use_offscreen_target(true);
    renderer.set_drawing(false);
    if (const std::string error = session->load_first_scene(scene); !error.empty()) {
        std::cerr << "aerovelt: cannot load the first scene: " << error << '\n';
        return 2;
    }
    const long frames = std::max(1L, std::lround(at / kFrameTime));
    for (long i = 0; i < frames; ++i) {
        renderer.set_drawing(i == frames - 1);
        world.step(kFrameTime);
    }
    const std::vector<std::uint8_t> pixels = renderer.read_pixels();
    if (!write_png(file, renderer.frame_width(), renderer.frame_height(), pixels)) {
        std::cerr << "aerovelt: cannot write the screenshot to " << file << '\n';
        return 2;
    }
    std::cout << "aerovelt: " << file << ": " << renderer.frame_width() << "x" << renderer.frame_height() << ", scene "
              << session->runtime().scenes().current_name() << " after " << static_cast<double>(frames) * kFrameTime
              << " s (" << session->window().video_driver() << ")\n";
    return 0;
}

}  // namespace av::app
