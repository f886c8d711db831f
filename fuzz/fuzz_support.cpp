#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/scenes/content.h"

namespace av::fuzz {

namespace fs = std::filesystem;

namespace {

void remove_scratch_dir() {
    std::error_code ignored;
    fs::remove_all(scratch_dir(), ignored);
}

}  // namespace

const fs::path& scratch_dir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("aerovelt-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    // Registered once `dir` is made, so that it runs before `dir` is destroyed.
    [[maybe_unused]] static const int cleanup = std::atexit(remove_scratch_dir);
    return dir;
}

void write_file(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    fs::remove(path, ignored);  // a link to the real content stays untouched
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Files are linked; folders are made anew with their files linked, so that a
// target may add or replace a file in one without reaching the real content.
const fs::path& mirrored_content_dir() {
    static const fs::path dir = [] {
        const fs::path real = fs::absolute(content_dir());
        fs::path mirror = scratch_dir() / "content";
        fs::create_directories(mirror);
        for (const auto& entry : fs::directory_iterator(real)) {
            const fs::path to = mirror / entry.path().filename();
            if (!entry.is_directory()) {
                fs::create_symlink(entry.path(), to);
                continue;
            }
            fs::create_directory(to);
            for (const auto& inner : fs::directory_iterator(entry.path())) {
                fs::create_symlink(inner.path(), to / inner.path().filename());
            }
        }
        return mirror;
    }();
    return dir;
}

}  // namespace av::fuzz
