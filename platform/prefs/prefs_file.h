#pragma once
// Opening the game's preference file. A file that cannot be used never stops
// the game: it is moved aside for inspection and the game starts afresh.

#include <filesystem>
#include <memory>

#include "platform/prefs/prefs.h"

namespace av {

/// The store kept in the SQLite file at `path`. A file that is not a usable
/// store is renamed to "<path>.bad-YYYYMMDD-HHMMSS" and an empty store takes
/// its place; when even that fails the store lives in memory only. Each of
/// these is logged; none throws.
std::unique_ptr<Prefs> open_prefs_file(const std::filesystem::path& path);

/// $XDG_DATA_HOME/aerovelt/prefs.sqlite3, else ~/.local/share/aerovelt/prefs.sqlite3.
std::filesystem::path default_prefs_path();

}  // namespace av
