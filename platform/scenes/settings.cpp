/*
 * Reads settings.json on first use and keeps two cached results: the raw JSON object and the
 * Settings checked out of it. settings() depends on file(), so asking for the settings also fills
 * the JSON cache. A value that is absent or rejected leaves the struct's built-in default in
 * force. A reload overwrites both caches in place.
 */
#include "platform/scenes/settings.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/log/log.h"
#include "platform/log/printable.h"
#include "platform/scenes/content.h"
#include "platform/scenes/json_text.h"

namespace av {
namespace {

// A download that may take longer than this is a stuck one.
constexpr double kLongestDownloadTimeout = 600.0;  // seconds

nlohmann::json read_file() {
    const auto path = content_path("settings.json");
    // With an error code, exists() reports a failed check as false instead of throwing, so that
    // failure yields the defaults too.
    std::error_code missing;
    if (!std::filesystem::exists(*path, missing)) return nlohmann::json::object();  // no file: the defaults
    std::string error;
    const std::optional<std::string> contents = read_regular_file(path->string(), kMaxJsonFileBytes, error);
    std::optional<nlohmann::json> parsed = contents ? parse_json_text(*contents, error) : std::nullopt;
    if (!parsed) {
        log().write("SETTINGS: settings.json: " + error + "; using the defaults");
        return nlohmann::json::object();
    }
    if (!parsed->is_object()) {
        log().write("SETTINGS: settings.json: /: expected an object; using the defaults");
        return nlohmann::json::object();
    }
    return std::move(*parsed);
}

nlohmann::json& file() {
    static nlohmann::json current = read_file();
    return current;
}

Settings read_settings() {
    Settings s;
    const nlohmann::json& j = file();
    if (j.contains("download_timeout_seconds")) {
        const nlohmann::json& t = j["download_timeout_seconds"];
        // Integers count as numbers: 600 is accepted, while 0, 601 and the string "30" keep the
        // default.
        if (t.is_number() && t.get<double>() > 0.0 && t.get<double>() <= kLongestDownloadTimeout) {
            s.download_timeout_seconds = t.get<double>();
        } else {
            log().write("SETTINGS: settings.json: /download_timeout_seconds: expected seconds above 0 and at most " +
                        std::to_string(static_cast<int>(kLongestDownloadTimeout)) + ", got " + excerpt(t.dump(), 40) +
                        "; using " + nlohmann::json(s.download_timeout_seconds).dump() + " s");
        }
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
    // The JSON must be replaced first, because read_settings() only looks in file(); the other way
    // round would keep the old time-out. References handed out by settings() stay valid and see
    // the new values.
    file() = read_file();
    settings() = read_settings();
}

}  // namespace av
