/*
 * Exercises the preferences store on real SQLite files in a temporary directory: what survives
 * reopening, and what happens when the file cannot be used. Two outcomes are kept apart. A file
 * with unusable content is moved aside under a dated name and a fresh store takes its place, while
 * a file that is locked or cannot be created leaves the caller with a store in memory. Tests judge
 * the result by the directory's contents, the log lines written since a remembered position, and a
 * second open of the same path. A store has to be destroyed, or saved, before its file is read
 * again, because changes stay in memory until then.
 */
#include "platform/prefs/prefs_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "tests/platform/prefs/temp_dir.h"

namespace av {
namespace {

namespace fs = std::filesystem;

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes are in the file before anything opens it.
void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads bytes unchanged, so contents can be compared exactly, embedded nulls included.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on a database of the test's own making.
void run_sql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message stays null on success, which sqlite3_free accepts.
    sqlite3_free(error);
    // Closed before returning, so this connection holds no lock when the store opens the file.
    sqlite3_close(db);
}

// "prefs.sqlite3.bad-YYYYMMDD-HHMMSS", perhaps with "-N" after it.
bool is_bad_file_name(const std::string& name) {
    constexpr std::string_view kShape = "prefs.sqlite3.bad-########-######";  // #: one digit
    // Keeps the indexing below within the name.
    if (name.size() < kShape.size()) return false;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (kShape[i] == '#' ? !digit : name[i] != kShape[i]) return false;
    }
    // What follows the fixed part may be nothing or a dash with digits: "-2" passes, while "-" and
    // "2" do not.
    const std::string_view rest = std::string_view(name).substr(kShape.size());
    return rest.empty() || (rest.size() > 1 && rest[0] == '-' &&
                            rest.find_first_not_of("0123456789", 1) == std::string_view::npos);
}

// Gives each test its own directory and a mark in the log, which outlives single tests.
class PrefsFileTest : public ::testing::Test {
protected:
    /// Log lines written since the test began.
    std::vector<std::string> new_log_lines() const {
        const auto& lines = log().lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(log_from), lines.end()};
    }
    /// Names beside the store that a bad file was moved to.
    std::vector<fs::path> bad_files() const {
        // The match is on the prefix alone, so a badly formed name is still found and can then
        // fail is_bad_file_name. The order of the result is unspecified.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            if (entry.path().filename().string().starts_with("prefs.sqlite3.bad-")) found.push_back(entry.path());
        }
        return found;
    }

    // Declared before path, whose initial value is built from it.
    TempDir dir;
    fs::path path = dir.path() / "prefs.sqlite3";
    // Tests may move this mark forward to leave out lines logged while they prepare a file.
    std::size_t log_from = log().lines().size();
};

TEST_F(PrefsFileTest, ValuesSurviveReopening) {
    // Covers the limits of int, text outside ASCII, and keys that differ only in case. The length
    // 3 is needed for the text with a null inside, which would otherwise end after "a". The keys
    // and values that look like SQL must come back as plain text.
    const std::vector<std::pair<std::string, PrefValue>> values = {
        {"max", INT_MAX},
        {"min", INT_MIN},
        {"zero", 0},
        {"empty", std::string()},
        {"unicode", std::string("Åsa 飛行 ✈")},
        {"embedded nul", std::string("a\0b", 3)},
        {"", std::string("empty key")},
        {"it's\"; DROP TABLE prefs; --", std::string("'); DELETE FROM prefs; --")},
        {"Case", 1},
        {"case", 2},
    };
    {
        auto prefs = open_prefs_file(path);
        // Saved as text first and overwritten as a number later, so the second save has to replace
        // the type already on disk.
        prefs->set_string("switched", "text first");
        prefs->save();
        for (const auto& [key, value] : values) {
            if (const int* number = std::get_if<int>(&value)) {
                prefs->set_int(key, *number);
            } else {
                prefs->set_string(key, std::get<std::string>(value));
            }
        }
        prefs->set_int("switched", 42);
        prefs->save();
    }
    // The first store is gone by now, so these values can only come from the file.
    auto prefs = open_prefs_file(path);
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        EXPECT_EQ(prefs->get(key), value);
    }
    EXPECT_EQ(prefs->get("switched"), PrefValue(42));
    EXPECT_FALSE(prefs->has_key("CASE"));
    EXPECT_TRUE(bad_files().empty());
    // Neither creating a new store nor opening a good one logs anything.
    EXPECT_TRUE(new_log_lines().empty());
}

TEST_F(PrefsFileTest, DestructorWritesBackAndCreatesMissingDirectories) {
    const fs::path nested = dir.path() / "a" / "b" / "prefs.sqlite3";
    // The temporary store is destroyed at the end of this statement, and that alone writes the
    // value; there is no call to save.
    open_prefs_file(nested)->set_int("level", 3);
    EXPECT_EQ(open_prefs_file(nested)->get_int("level"), 3);
}

TEST_F(PrefsFileTest, DeleteAllBecomesDurable) {
    {
        auto prefs = open_prefs_file(path);
        prefs->set_int("a", 1);
        prefs->set_string("b", "two");
        prefs->save();
        prefs->delete_all();
        prefs->save();
    }
    {
        auto prefs = open_prefs_file(path);
        EXPECT_FALSE(prefs->has_key("a"));
        EXPECT_FALSE(prefs->has_key("b"));
        // Put on disk first, so that the deletion has a stored key to remove.
        prefs->set_int("c", 3);
        prefs->save();
        prefs->delete_all();
        // Set after the deletion and left to the destructor: the write must drop c and yet keep d.
        prefs->set_int("d", 4);
    }
    auto prefs = open_prefs_file(path);
    EXPECT_FALSE(prefs->has_key("c"));
    EXPECT_EQ(prefs->get_int("d"), 4);
}

TEST_F(PrefsFileTest, UnusableFileIsMovedAsideAndAFreshStoreTakesItsPlace) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;  // part of the log line saying why
    };
    // Each maker leaves one kind of unusable file at the path. They range from bytes that are no
    // database at all to sound databases with the wrong owner, layout or version.
    const std::vector<Case> cases = {
        {"garbage bytes", [](const fs::path& p) { write_file(p, std::string(3000, '\x7f') + "not a database"); },
         "not a database"},
        {"truncated store",
         [](const fs::path& p) {
             {
                 auto prefs = open_prefs_file(p);
                 // About 100,000 bytes of text, written when the scope ends, so that halving the
                 // file cuts away stored data but leaves its beginning.
                 for (int i = 0; i < 500; ++i) prefs->set_string("key" + std::to_string(i), std::string(200, 'v'));
             }
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         "malformed"},
        {"another program's database", [](const fs::path& p) { run_sql(p, "CREATE TABLE scores(name TEXT, points INT)"); },
         "another program"},
        {"our marks on another table layout",
         [](const fs::path& p) {
             // The identifier and version 1 are accepted here, which leaves the table layout as
             // the reason for refusal. The next case keeps the identifier and changes the version.
             run_sql(p, "PRAGMA application_id = 1098272870; PRAGMA user_version = 1; CREATE TABLE prefs(key, value)");
         },
         "laid out differently"},
        {"a later schema version",
         [](const fs::path& p) { run_sql(p, "PRAGMA application_id = 1098272870; PRAGMA user_version = 2;"); },
         "version 2"},
        {"a directory",
         [](const fs::path& p) {
             // The file inside shows later that the directory was moved whole.
             fs::create_directory(p);
             write_file(p / "inside", "kept");
         },
         "directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a working store and a moved file; both must go, or the count of
        // moved files would be wrong.
        fs::remove_all(path);
        for (const fs::path& old : bad_files()) fs::remove_all(old);
        c.make(path);
        const bool was_directory = fs::is_directory(path);
        // Taken before the store opens the path, for the comparison after the move.
        const std::string original = was_directory ? read_file(path / "inside") : read_file(path);
        // Set after the maker has run, since a maker may open a store itself.
        log_from = log().lines().size();

        auto prefs = open_prefs_file(path);
        ASSERT_NE(prefs, nullptr);
        // This key was in the truncated store: the fresh one starts empty and salvages nothing.
        EXPECT_FALSE(prefs->has_key("key0"));

        const std::vector<fs::path> moved = bad_files();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(is_bad_file_name(moved[0].filename().string())) << moved[0];
        // The moved content must be unchanged, so looking at the file may not write to it.
        EXPECT_EQ(was_directory ? read_file(moved[0] / "inside") : read_file(moved[0]), original);

        const std::vector<std::string> lines = new_log_lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("PREFS: ")) << lines[0];
        EXPECT_NE(lines[0].find(path.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(moved[0].string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];

        prefs->set_string("pilot", "Ada");
        prefs->save();
        // Closes the store, so the next line reads what reached the disk.
        prefs.reset();
        EXPECT_EQ(open_prefs_file(path)->get_string("pilot"), "Ada");
        // Still the single line from the first open: the replacement is accepted without
        // complaint.
        EXPECT_EQ(new_log_lines().size(), 1u);
    }
}

TEST_F(PrefsFileTest, SecondBadFileDoesNotReplaceTheFirst) {
    write_file(path, "first garbage");
    open_prefs_file(path).reset();
    // Overwrites the fresh store just created. Both moves can fall within the same second and so
    // get the same dated name, which is where the numbered suffix is needed.
    write_file(path, "second garbage");
    open_prefs_file(path).reset();

    std::vector<std::string> contents;
    for (const fs::path& bad : bad_files()) contents.push_back(read_file(bad));
    // Directory order is unspecified, so the contents are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(PrefsFileTest, StoreThatCannotBeCreatedLivesInMemory) {
    write_file(dir.path() / "file", "a file, not a directory");
    // The parent is a regular file, so no directory can be made there.
    const fs::path impossible = dir.path() / "file" / "prefs.sqlite3";

    auto prefs = open_prefs_file(impossible);
    ASSERT_NE(prefs, nullptr);
    prefs->set_int("level", 5);
    EXPECT_EQ(prefs->get_int("level"), 5);
    EXPECT_NO_THROW(prefs->save());

    const std::vector<std::string> lines = new_log_lines();
    // Counted after save, so saving the store in memory must not log a second line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(impossible.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("memory"), std::string::npos) << lines[0];
}

// Another copy of the game holding the file must not get it thrown away.
TEST_F(PrefsFileTest, LockedFileIsLeftInPlace) {
    open_prefs_file(path)->set_int("level", 8);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps the store's own connection out of the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto prefs = open_prefs_file(path);
    // The value 8 is on disk but out of reach, so the store in memory starts without it.
    EXPECT_FALSE(prefs->has_key("level"));
    EXPECT_TRUE(bad_files().empty());
    EXPECT_TRUE(log().contains("memory", log_from));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // The lock has to be gone before the last open, which shows that the value is intact.
    sqlite3_close(other);
    EXPECT_EQ(open_prefs_file(path)->get_int("level"), 8);
}

// Sets or unsets one environment variable for a scope.
class ScopedEnv {
public:
    // The old value is copied, because the pointer from getenv may become invalid once the
    // variable changes. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    // A copy would restore the variable a second time, perhaps too early.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { set(old_ ? old_->c_str() : nullptr); }

private:
    void set(const char* value) const {
        if (value) {
            // The 1 allows an existing value to be overwritten.
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }


    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Without a value when the variable was unset, so the destructor unsets it again.
    std::optional<std::string> old_;
};

TEST(PrefsDefaultPathTest, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg_data_home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME is used as it is; a relative one is ignored in favour of the path
    // under HOME.
    const std::vector<Case> cases = {
        {"/data/xdg", "/data/xdg/aerovelt/prefs.sqlite3"},
        {nullptr, "/home/pilot/.local/share/aerovelt/prefs.sqlite3"},
        {"", "/home/pilot/.local/share/aerovelt/prefs.sqlite3"},
        {"relative/dir", "/home/pilot/.local/share/aerovelt/prefs.sqlite3"},
    };
    ScopedEnv home("HOME", "/home/pilot");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg_data_home ? c.xdg_data_home : "(unset)");
        // Restored at the end of each pass, while HOME stays fixed for the whole loop.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg_data_home);
        EXPECT_EQ(default_prefs_path(), fs::path(c.expected));
    }
}

}  // namespace
}  // namespace av
