#pragma once
// Where the game's content lives (scene files, templates, the build list),
// and safe resolution of content-relative paths.

#include <filesystem>
#include <optional>
#include <string_view>

namespace av {

/// The content directory (built-in default, changed by --content).
const std::filesystem::path& content_dir();
void set_content_dir(std::filesystem::path dir);

/// A content-relative path ("templates/explosion.json") made absolute. Null for
/// absolute paths and paths that climb out of the content directory ("..").
std::optional<std::filesystem::path> content_path(std::string_view relative);

}  // namespace av
