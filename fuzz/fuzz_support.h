#pragma once
// What the fuzz targets share: a scratch folder for the files an input
// becomes, and a content folder that mirrors the real one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace av::fuzz {

/// A folder of this process's own, made on first use.
const std::filesystem::path& scratch_dir();

/// Writes `size` bytes at `data` to `path`, replacing what was there (a link
/// is replaced, not written through).
void write_file(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

/// A content folder in the scratch folder that links to every file of the
/// real content, one folder deep, so that a target may add or replace a file
/// of it (with write_file) and leave the real content as it is.
const std::filesystem::path& mirrored_content_dir();

}  // namespace av::fuzz
