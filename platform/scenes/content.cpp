/*
 * Holds the content directory as one process-wide setting and resolves relative paths against it
 * by their text alone.
 */
#include "platform/scenes/content.h"

namespace av {
namespace {

std::filesystem::path& dir_setting() {
    static std::filesystem::path dir = AEROVELT_CONTENT_DIR;
    return dir;
}

}  // namespace

const std::filesystem::path& content_dir() { return dir_setting(); }

void set_content_dir(std::filesystem::path dir) { dir_setting() = std::move(dir); }

std::optional<std::filesystem::path> content_path(std::string_view relative) {
    const std::filesystem::path rel(relative);
    if (rel.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    // Normalising folds "a/../b" into "b", so a ".." that remains is one that climbs out.
    for (const auto& part : rel.lexically_normal()) {
        if (part == "..") return std::nullopt;
    }
    return content_dir() / rel.lexically_normal();
}

}  // namespace av
