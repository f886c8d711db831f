/*
 * Makes a uniquely named directory under the system's temporary path on construction and deletes
 * it recursively on destruction, so the files inside last only as long as the object.
 */
#pragma once
// A fresh directory for one test, removed with everything in it afterwards.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace av {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "aerovelt-test-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so pattern holds the real name only afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory from " + pattern);
        path_ = pattern;
    }
    // A copy would delete the same directory twice.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace av
