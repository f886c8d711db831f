/*
 * Fills one static Settings object from settings.json on the first call of settings() and hands it
 * out by reference. reload_settings() assigns over that same object, so references already held
 * stay valid and see the new values.
 */
#include "platform/scenes/settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/scenes/content.h"

namespace av {
namespace {

Settings read_settings() {
    Settings s;
    const auto path = content_path("settings.json");
    std::ifstream in(path->string());
    if (!in) return s;  // no file: the defaults
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        auto text = [&](const char* key, std::string& out) {
            // An absent key or a value of another type keeps the default, so the file may set just
            // some of the keys.
            if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
        };
        text("ad_config_endpoint", s.ad_config_endpoint);
        text("store_host", s.store_host);
        text("package_id", s.package_id);
        text("developer_id", s.developer_id);
        text("social_page", s.social_page);
        // A time-out of 0 or below is passed over, which leaves the default of 10 seconds.
        if (j.contains("download_timeout_seconds") && j["download_timeout_seconds"].is_number() &&
            j["download_timeout_seconds"].get<double>() > 0) {
            s.download_timeout_seconds = j["download_timeout_seconds"].get<double>();
        }
    } catch (const nlohmann::json::exception& e) {
        log().write(std::string("SETTINGS: settings.json is not valid JSON, using the defaults: ") + e.what());
    }
    return s;
}

}  // namespace

Settings& settings() {
    static Settings current = read_settings();
    return current;
}

void reload_settings() { settings() = read_settings(); }

}  // namespace av
