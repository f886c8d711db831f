/*
 * Keeps a set of preferences in one SQLite table and refuses, by throwing, a database that does
 * not carry exactly this layout. open() makes the parent directories and the connection, then
 * checks integrity and schema inside one transaction, so a new file gets its whole schema or none
 * of it. load() turns rows into entries, and write_all() replaces all rows with the entries it is
 * given. Statements are local objects, finalised before the connection closes, and their failures
 * go through fail(), which tells a locked file from an unusable one.
 */
#include "platform/prefs/sqlite_prefs_file.h"

#ifdef __EMSCRIPTEN__
#include "platform/prefs/browser_storage.h"
#endif

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

namespace av {
namespace {

namespace fs = std::filesystem;

// The CHECK bounds in kCreateTable and the cast in load() both rely on this range.
static_assert(std::numeric_limits<int>::digits == 31, "preference ints are 32-bit signed");

// Marks a database as ours ("AvPf") and says which table layout it has.
constexpr int kApplicationId = 0x41765066;
// ensure_schema() refuses every other number. It also compares the stored table text, so even a
// change of spacing in kCreateTable makes existing files fail to open.
constexpr int kSchemaVersion = 1;

// Each row holds exactly one of an int and a text. SQLite keeps this text
// verbatim in its schema, which is how open() recognises the layout.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "int_value INTEGER CHECK (int_value BETWEEN -2147483648 AND 2147483647), "
    "text_value TEXT, "
    "CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") STRICT";

// The low byte of an extended result code is its primary code: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff
// is 5, SQLITE_BUSY. Masking lets every variety of busy or locked become PrefsFileInUse, which
// callers must be able to tell from a bad file.
[[noreturn]] void fail(const fs::path& path, std::string_view what, sqlite3* db) {
    std::string detail = std::string(sqlite3_errmsg(db)) + " (" + std::string(what) + ")";
    const int primary_code = sqlite3_errcode(db) & 0xff;
    if (primary_code == SQLITE_BUSY || primary_code == SQLITE_LOCKED) throw PrefsFileInUse(path, detail);
    throw PrefsFileError(path, detail);
}

// Owns one prepared statement. It keeps a reference to the path, so the caller's path must outlive
// it. When preparing fails the destructor does not run, but SQLite has left stmt_ null, so nothing
// leaks.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql, const fs::path& path) : db_(db), path_(path) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
            fail(path_, "preparing " + std::string(sql), db_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    /// True while there is a row to read.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(path_, "running " + std::string(sqlite3_sql(stmt_)), db_);
    }
    void run() {
        while (step()) {
        }
    }
    // Needed before binding again, since a statement that has run refuses new bindings until it is
    // reset. Resetting alone keeps the old values: an int row after a text row would still carry
    // the text in ?3 and break the table's one-of-two CHECK.
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    // SQLITE_STATIC makes SQLite read the caller's bytes without copying them, so the text must
    // stay alive and unchanged until the statement has run.
    void bind(int index, std::string_view text) {
        check_bind(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
    }
    void bind(int index, int value) { check_bind(sqlite3_bind_int(stmt_, index, value)); }

    bool is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::int64_t int64(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    void check_bind(int rc) {
        if (rc != SQLITE_OK) fail(path_, "binding a value", db_);
    }

    sqlite3* db_;
    const fs::path& path_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Rolls back unless commit() was reached, so a failed write leaves no half-done set.
class Transaction {
public:
    Transaction(sqlite3* db, const fs::path& path) : db_(db), path_(path) {
        // IMMEDIATE takes the write lock now rather than at the first write. If this throws, the
        // destructor does not run, and there is no transaction to roll back.
        Statement(db_, "BEGIN IMMEDIATE", path_).run();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() {
        // The result is ignored because a destructor must not throw, and SQLite may already have
        // rolled back by itself after a serious error.
        if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        Statement(db_, "COMMIT", path_).run();
        // Set only once COMMIT has succeeded; a failed one throws above and leaves the rollback to
        // the destructor.
        committed_ = true;
    }

private:
    sqlite3* db_;
    const fs::path& path_;
    bool committed_ = false;
};

std::int64_t query_int(sqlite3* db, std::string_view sql, const fs::path& path) {
    Statement query(db, sql, path);
    if (!query.step()) throw PrefsFileError(path, "\"" + std::string(sql) + "\" gave no result");
    return query.int64(0);
}

// A sound database yields the single row "ok". Otherwise only the first row is reported, cut to
// 160 bytes plus "...", so a 500-byte report becomes 163.
void check_integrity(sqlite3* db, const fs::path& path) {
    Statement check(db, "PRAGMA quick_check", path);
    if (!check.step()) throw PrefsFileError(path, "integrity check gave no result");
    std::string verdict = check.text(0);
    if (verdict == "ok") return;
    // The report runs over several lines; the log wants one, and the start says enough.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    constexpr std::size_t kMaxReport = 160;
    if (verdict.size() > kMaxReport) verdict = verdict.substr(0, kMaxReport) + "...";
    throw PrefsFileError(path, "damaged database: " + verdict);
}

void create_schema(sqlite3* db, const fs::path& path) {
    Statement(db, kCreateTable, path).run();
    Statement(db, "PRAGMA application_id = " + std::to_string(kApplicationId), path).run();
    Statement(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion), path).run();
}

// A database nobody has written to gets our schema; anything else must
// already carry it exactly.
void ensure_schema(sqlite3* db, const fs::path& path) {
    const std::int64_t application_id = query_int(db, "PRAGMA application_id", path);
    const std::int64_t version = query_int(db, "PRAGMA user_version", path);
    const std::int64_t objects = query_int(db, "SELECT count(*) FROM sqlite_schema", path);
    // All three must be zero. A database with tables whose program never set an id gives 0, 0 and
    // a positive count, so it is refused below instead of gaining our table.
    if (application_id == 0 && version == 0 && objects == 0) {
        create_schema(db, path);
        return;
    }
    if (application_id != kApplicationId) {
        throw PrefsFileError(path, "a database of another program (application id " + std::to_string(application_id) + ")");
    }
    if (version != kSchemaVersion) {
        throw PrefsFileError(path, "unknown preference schema version " + std::to_string(version));
    }
    Statement table(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", path);
    if (!table.step() || table.text(0) != kCreateTable) {
        throw PrefsFileError(path, "the prefs table is missing or laid out differently");
    }
}

}  // namespace

void SqlitePrefsFile::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

SqlitePrefsFile::SqlitePrefsFile(fs::path path, Handle db) : path_(std::move(path)), db_(std::move(db)) {}

std::unique_ptr<SqlitePrefsFile> SqlitePrefsFile::open(const fs::path& path) {
    std::error_code error;
    if (const fs::path parent = path.parent_path(); !parent.empty()) {
        fs::create_directories(parent, error);
        if (error) throw PrefsFileError(path, "cannot create directory " + parent.string() + ": " + error.message());
    }
    if (fs::is_directory(path, error)) throw PrefsFileError(path, "is a directory, not a file");

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before rc is looked at, because SQLite usually hands back a connection even when
    // opening fails, and that must be closed too.
    Handle db(raw);
    if (rc != SQLITE_OK) fail(path, "opening", raw);
    sqlite3_extended_result_codes(raw, 1);
    // A lock held elsewhere is waited on for up to 2000 ms before a statement fails as busy.
    sqlite3_busy_timeout(raw, 2000);

    // A rollback journal keeps the store in one file. EXTRA syncs the journal,
    // the database and, once the journal is deleted, the directory: a commit
    // that returned survives a crash or a power cut.
    Statement(raw, "PRAGMA journal_mode = DELETE", path).run();
    Statement(raw, "PRAGMA synchronous = EXTRA", path).run();

    Transaction transaction(raw, path);
    check_integrity(raw, path);
    ensure_schema(raw, path);
    transaction.commit();
    return std::unique_ptr<SqlitePrefsFile>(new SqlitePrefsFile(path, std::move(db)));
}

PrefEntries SqlitePrefsFile::load() {
    PrefEntries entries;
    Statement rows(db_.get(), "SELECT key, int_value, text_value FROM prefs", path_);
    while (rows.step()) {
        std::string key = rows.text(0);
        // The table's CHECK leaves exactly one value column filled, so a null int means the entry
        // is a text.
        if (rows.is_null(1)) {
            entries.emplace(std::move(key), rows.text(2));
            continue;
        }
        const std::int64_t value = rows.int64(1);
        // Guards the narrowing cast: 2147483648 would not fit and throws instead of changing
        // value.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            throw PrefsFileError(path_, "key \"" + key + "\" holds " + std::to_string(value) + ", beyond a 32-bit int");
        }
        entries.emplace(std::move(key), static_cast<int>(value));
    }
    return entries;
}

void SqlitePrefsFile::write_all(const PrefEntries& entries) {
    sqlite3* db = db_.get();
    Transaction transaction(db, path_);
    // A key absent from `entries` is thereby dropped, and an empty set empties the table. Should a
    // later insert fail, the rollback brings the old rows back.
    Statement(db, "DELETE FROM prefs", path_).run();
    Statement insert(db, "INSERT INTO prefs(key, int_value, text_value) VALUES (?1, ?2, ?3)", path_);
    for (const auto& [key, value] : entries) {
        insert.reset();
        insert.bind(1, key);
        if (const int* number = std::get_if<int>(&value)) {
            insert.bind(2, *number);
        } else {
            insert.bind(3, std::get<std::string>(value));
        }
        insert.run();
    }
    transaction.commit();
#ifdef __EMSCRIPTEN__
    // Reached only after the commit has succeeded; a failed write throws before it.
    persist_browser_storage();
#endif
}

}  // namespace av
