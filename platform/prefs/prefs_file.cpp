#include "platform/prefs/prefs_file.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <system_error>

#include "platform/log/log.h"
#include "platform/prefs/sqlite_prefs_file.h"

namespace av {
namespace {

namespace fs = std::filesystem;

struct Attempt {
    std::unique_ptr<Prefs> prefs;  // null when the file could not be used
    std::string problem;
    bool in_use = false;
};

// The Prefs constructor loads the entries, so a row that cannot be read fails the attempt just as
// a file that cannot be opened does. The exception has also closed the database by the time this
// returns, before the file is renamed.
Attempt try_open(const fs::path& path) {
    try {
        return {std::make_unique<Prefs>(SqlitePrefsFile::open(path)), {}};
    } catch (const PrefsFileInUse& e) {
        return {nullptr, e.detail(), true};
    } catch (const PrefsFileError& e) {
        return {nullptr, e.detail()};
    } catch (const std::exception& e) {
        return {nullptr, e.what()};
    }
}

std::unique_ptr<Prefs> in_memory(const fs::path& path, const std::string& why) {
    log().write("PREFS: cannot keep preferences in " + path.string() + ": " + why +
                "; they live in memory and are lost when the game ends");
    return std::make_unique<Prefs>();
}

bool exists_at(const fs::path& path) {
    std::error_code error;
    // Looks at the link itself, so a dangling symlink counts as existing. A status that cannot be
    // read counts as not existing.
    return fs::exists(fs::symlink_status(path, error));
}

// "<path>.bad-YYYYMMDD-HHMMSS" in local time, with "-2", "-3", ... added when an
// earlier bad file already took the name.
fs::path bad_file_name(const fs::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".bad-" + stamp.data();
    fs::path name = base;
    for (int n = 2; exists_at(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// SQLite's journal files follow the database they belong to. This is best
// effort: SQLite discards a journal it finds beside an empty database.
void move_side_files(const fs::path& from, const fs::path& to) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const fs::path side = from.string() + suffix;
        if (!exists_at(side)) continue;
        std::error_code ignored;
        // SQLite finds these files by the database's name plus the suffix, so the suffix goes
        // after the complete new name.
        fs::rename(side, to.string() + suffix, ignored);
    }
}

fs::path home_directory() {
    // An empty HOME counts as unset, and the user database is asked next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

// A FIFO, a socket or a device is not a store (SQLite would block on a FIFO),
// nor ours to move aside. A directory fails to open and is moved aside.
bool is_special_file(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

// An empty file holds nothing to rescue (a new store on a full disk leaves
// one): moving it aside would only leave another on every start.
bool is_empty_file(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return !error && size == 0;
}

}  // namespace

std::unique_ptr<Prefs> open_prefs_file(const fs::path& path) {
    if (is_special_file(path)) return in_memory(path, "it is not a regular file");
    Attempt first = try_open(path);
    if (first.prefs) return std::move(first.prefs);
    if (first.in_use || !exists_at(path) || is_empty_file(path)) return in_memory(path, first.problem);

    const fs::path bad = bad_file_name(path);
    std::error_code error;
    fs::rename(path, bad, error);
    if (error) {
        return in_memory(path, first.problem + "; moving it aside to " + bad.string() + " failed: " + error.message());
    }
    move_side_files(path, bad);
    log().write("PREFS: " + path.string() + " is not a usable preference store: " + first.problem + "; moved it to " +
                bad.string() + " and started with empty preferences");

    Attempt fresh = try_open(path);
    if (fresh.prefs) return std::move(fresh.prefs);
    return in_memory(path, fresh.problem);
}

fs::path default_prefs_path() {
    // XDG asks that a relative value be ignored.
    const char* data_home = std::getenv("XDG_DATA_HOME");
    const fs::path base = data_home && fs::path(data_home).is_absolute() ? fs::path(data_home)
                                                                          : home_directory() / ".local" / "share";
    return base / "aerovelt" / "prefs.sqlite3";
}

}  // namespace av
