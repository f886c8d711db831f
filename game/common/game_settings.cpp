/*
 * Loads the game's build settings and keeps one shared, changeable copy for the run.
 */
#include "game/common/game_settings.h"

#include "platform/scenes/settings.h"

namespace game {
namespace {

GameSettings read_game_settings() {
    GameSettings s;
    const nlohmann::json& j = av::settings_file();
    auto text = [&](const char* key, std::string& out) {
        // `j` is const, where indexing a missing key is not allowed, so contains must come first.
        // An empty string in the file does replace the default.
        if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
    };
    text("ad_config_endpoint", s.ad_config_endpoint);
    text("store_host", s.store_host);
    text("package_id", s.package_id);
    text("developer_id", s.developer_id);
    text("social_page", s.social_page);
    return s;
}

}  // namespace

GameSettings& game_settings() {
    static GameSettings current = read_game_settings();
    return current;
}

// Assigns into the same object, so references obtained earlier stay valid and show the new values.
void reload_game_settings() { game_settings() = read_game_settings(); }

}  // namespace game
