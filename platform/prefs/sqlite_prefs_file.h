#pragma once
// The preference file on disk: one SQLite database with a single table. Each
// write_all() replaces the table's rows in one transaction, with a rollback
// journal synced at every commit, so a crash at any moment leaves the last
// committed set intact.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/prefs/prefs.h"

struct sqlite3;

namespace av {

/// A file that cannot serve as a preference store, and why.
class PrefsFileError : public std::runtime_error {
public:
    PrefsFileError(const std::filesystem::path& path, const std::string& detail)
        : std::runtime_error(path.string() + ": " + detail), detail_(detail) {}
    /// The reason, without the path.
    const std::string& detail() const { return detail_; }

private:
    std::string detail_;
};

/// The file is locked by another process (the game running twice). It may be
/// sound, so it must be left where it is.
class PrefsFileInUse : public PrefsFileError {
public:
    using PrefsFileError::PrefsFileError;
};

class SqlitePrefsFile final : public PrefsBackingFile {
public:
    /// Opens the store at `path`, creating it and its parent directories when
    /// absent. Throws PrefsFileError when the path holds anything other than a
    /// sound store of ours: not a database, damaged, another schema, unreadable;
    /// PrefsFileInUse when another process keeps it locked.
    static std::unique_ptr<SqlitePrefsFile> open(const std::filesystem::path& path);

    /// Throws PrefsFileError when a row cannot be read back.
    PrefEntries load() override;
    /// Throws PrefsFileError when the transaction fails; the file then keeps
    /// its previous contents.
    void write_all(const PrefEntries& entries) override;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    using Handle = std::unique_ptr<sqlite3, Closer>;

    SqlitePrefsFile(std::filesystem::path path, Handle db);

    std::filesystem::path path_;
    Handle db_;
};

}  // namespace av
