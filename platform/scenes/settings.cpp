#include "platform/scenes/settings.h"

#include <fstream>

#include "platform/log/log.h"
#include "platform/scenes/content.h"

namespace av {
namespace {

nlohmann::json read_file() {
    const auto path = content_path("settings.json");
    std::ifstream in(path->string());
    if (!in) return nlohmann::json::object();  // no file: the defaults
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        if (j.is_object()) return j;  // anything else holds no settings
    } catch (const nlohmann::json::exception& e) {
        log().write(std::string("SETTINGS: settings.json is not valid JSON, using the defaults: ") + e.what());
    }
    return nlohmann::json::object();
}

nlohmann::json& file() {
    static nlohmann::json current = read_file();
    return current;
}

Settings read_settings() {
    Settings s;
    const nlohmann::json& j = file();
    if (j.contains("download_timeout_seconds") && j["download_timeout_seconds"].is_number() &&
        j["download_timeout_seconds"].get<double>() > 0) {
        s.download_timeout_seconds = j["download_timeout_seconds"].get<double>();
    }
    return s;
}

}  // namespace

Settings& settings() {
    static Settings current = read_settings();
    return current;
}

const nlohmann::json& settings_file() { return file(); }

void reload_settings() {
    file() = read_file();
    settings() = read_settings();
}

}  // namespace av
