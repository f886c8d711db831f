#pragma once
// The build settings of the game (content/settings.json): the ad-configuration
// endpoint, the download time-out, and the store and social-network links.
// They are settings of the build, never outside input. A missing or bad file
// logs one line and leaves the built-in defaults in force.

#include <string>

namespace av {

struct Settings {
    std::string ad_config_endpoint = "https://config.aerovelt.example";
    double download_timeout_seconds = 10.0;
    std::string store_host = "https://play.google.com";
    std::string package_id = "com.quenmarlo.aerovelt";
    std::string developer_id = "Quenmarlo+Games";
    std::string social_page = "https://www.facebook.com/aerovelt.game";
};

/// The settings of this run, read from the content directory on first use.
Settings& settings();
/// Reads content/settings.json again (after the content directory changed).
void reload_settings();

}  // namespace av
