#pragma once
// The build settings (content/settings.json): one JSON object of settings of
// the build, never outside input. The engine reads its own from it here (the
// download time-out); the game reads its own the same way
// (game/common/game_settings.h). A missing file leaves the built-in defaults
// in force; a bad one logs one line and does the same.

#include <nlohmann/json.hpp>

namespace av {

struct Settings {
    /// How long a download may take before it fails (seconds, above 0).
    double download_timeout_seconds = 10.0;
};

/// The settings of this run, read from the content directory on first use.
Settings& settings();
/// The file as read: its object, or an empty one when it is missing or bad.
const nlohmann::json& settings_file();
/// Reads content/settings.json again (after the content directory changed).
void reload_settings();

}  // namespace av
