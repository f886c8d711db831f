#include "web/page_hooks.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenario/paths.h"
#include "app/window_session.h"
#include "platform/ui/ui_layout.h"

namespace av::app {
namespace {

WindowSession* live_session = nullptr;

std::string answer(const nlohmann::json& j) { return j.dump(); }

}  // namespace

void expose_to_page(WindowSession& session) { live_session = &session; }

}  // namespace av::app

using av::app::live_session;

/// Makes the game's unsaved preference writes durable, as its exit does on
/// the desktop: the page calls it when it is hidden or left, since a tab may
/// be closed without a word after that.
extern "C" EMSCRIPTEN_KEEPALIVE void aerovelt_save() {
    if (live_session) live_session->world().prefs().save();
}

/// The value at a scenario PATH ("scene", "pref:KEY", "Class.field", …) as
/// JSON, or {"error": …} when the path names nothing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* aerovelt_get(const char* path) {
    static std::string result;
    if (!live_session) return (result = R"({"error":"the game has not started"})").c_str();
    try {
        const av::app::Paths paths(live_session->world(), live_session->runtime().scenes());
        result = av::app::answer(paths.get(path));
    } catch (const std::exception& e) {
        result = av::app::answer({{"error", e.what()}});
    }
    return result.c_str();
}

/// Where the UI element at an object PATH ("object:Canvas/MainPage/PlayButton")
/// (or the screen texture on it)
/// is on the page this frame: its centre and size in CSS pixels from the
/// page's top-left corner, as JSON; {"error": …} when it is not laid out.
extern "C" EMSCRIPTEN_KEEPALIVE const char* aerovelt_ui_rect(const char* path) {
    static std::string result;
    if (!live_session) return (result = R"({"error":"the game has not started"})").c_str();
    try {
        av::World& world = live_session->world();
        const av::app::Paths paths(world, live_session->runtime().scenes());
        const av::SceneObject& object = paths.object_at(path);
        std::vector<av::UiNode> nodes;
        av::layout_ui(world, nodes);
        const float pixel_ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
        const float screen_height = static_cast<float>(world.screen().height);
        for (const av::UiNode& node : nodes) {
            if (node.object != &object) continue;
            glm::vec2 low = node.point({0.0f, 0.0f});
            glm::vec2 high = node.point({1.0f, 1.0f});
            if (node.screen_texture) {  // placed in screen pixels by itself
                const av::ScreenRectangle& r = node.screen_texture->rect;
                low = {r.x, r.y};
                high = {r.x + r.width, r.y + r.height};
            }
            const glm::vec2 centre = (low + high) * 0.5f;
            result = av::app::answer({{"x", centre.x / pixel_ratio},
                                      {"y", (screen_height - centre.y) / pixel_ratio},
                                      {"width", (high.x - low.x) / pixel_ratio},
                                      {"height", (high.y - low.y) / pixel_ratio}});
            return result.c_str();
        }
        result = av::app::answer({{"error", std::string(path) + " is not on screen"}});
    } catch (const std::exception& e) {
        result = av::app::answer({{"error", e.what()}});
    }
    return result.c_str();
}
