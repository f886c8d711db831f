#pragma once
// The game's build settings, read from content/settings.json beside the
// engine's (platform/scenes/settings.h): the ad-configuration endpoint and
// the store and social-network links. Missing or malformed entries keep the
// built-in defaults.

#include <string>

namespace game {

struct GameSettings {
    std::string ad_config_endpoint = "https://config.aerovelt.example";
    std::string store_host = "https://play.google.com";
    std::string package_id = "com.quenmarlo.aerovelt";
    std::string developer_id = "Quenmarlo+Games";
    std::string social_page = "https://www.facebook.com/aerovelt.game";
};

/// The settings of this run, read on first use.
GameSettings& game_settings();
/// Reads them again from the settings file as the engine last read it (av::reload_settings).
void reload_game_settings();

}  // namespace game
