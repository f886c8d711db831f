// Damaged and hostile files met by the executable: each ends in exit 0, 1 or
// 2 with a line that names the file, the place and the fault, and what the
// game does to a player's files is printed where the player sees it.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_executable.h"

namespace {

namespace fs = std::filesystem;
using test_support::RunResult;

// Of this process's own: other runs of the suite may share the folder.
fs::path temp_name(const std::string& name) {
    return fs::temp_directory_path() / ("aerovelt_hostile_" + std::to_string(getpid()) + "_" + name);
}

// A content folder linking to the real one, with some files of its own.
class OwnContent {
public:
    // The folder carries the running test's name, so tests in one process do not share it, and
    // whatever an earlier run left there is cleared before the links are made.
    OwnContent() : dir_(temp_name(testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const fs::path real = fs::path(AEROVELT_TEST_DIR).parent_path() / "content";
        for (const auto& entry : fs::directory_iterator(real)) {
            // A link to the whole scenes folder would lead replace() into the real one, where it
            // would delete and rewrite the game's own scene. So scenes is a real folder here with
            // one link for each entry.
            if (entry.path().filename() == "scenes") continue;
            fs::create_symlink(entry.path(), dir_ / entry.path().filename());
        }
        fs::create_directories(dir_ / "scenes");
        for (const auto& entry : fs::directory_iterator(real / "scenes")) {
            fs::create_symlink(entry.path(), dir_ / "scenes" / entry.path().filename());
        }
    }
    ~OwnContent() { fs::remove_all(dir_); }

    // Takes a path directly in the content folder or directly in scenes. Other folders are links,
    // so a path inside one of them would change the real content.
    fs::path replace(const std::string& relative, const std::string& text) const {
        // The link has to go first: opening it for writing would follow it and overwrite the real
        // file.
        fs::remove(dir_ / relative);
        std::ofstream(dir_ / relative) << text;
        return dir_ / relative;
    }
    const fs::path& dir() const { return dir_; }
    std::string args() const { return "--content " + dir_.string() + " "; }

private:
    fs::path dir_;
};

// Leaves the file in place; the caller removes it.
fs::path temp_file(const std::string& name, const std::string& text) {
    const fs::path path = temp_name(name);
    std::ofstream(path) << text;
    return path;
}

TEST(HostileFiles, ADamagedPreferenceFileMovedAsideIsPrintedWithItsNewName) {
    const fs::path prefs = temp_file("prefs.sqlite3", "not a database, but a player's file all the same");
    const RunResult r = test_support::run_aerovelt("--headless --scene Demo --seconds 0.1 --prefs " + prefs.string());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    const std::size_t line = r.output.find("PREFS: " + prefs.string() + " is not a usable preference store");
    ASSERT_NE(line, std::string::npos) << r.output;
    // The search starts at the first message, so the new name must be printed after the complaint
    // and not merely somewhere in the output.
    EXPECT_NE(r.output.find("moved it to " + prefs.string() + ".bad-", line), std::string::npos) << r.output;
    // The name the game gives the moved file ends in a part the test does not know, so everything
    // that begins with the preference file's name is removed.
    for (const auto& entry : fs::directory_iterator(prefs.parent_path())) {
        if (entry.path().filename().string().starts_with(prefs.filename().string())) fs::remove(entry.path());
    }
}

TEST(HostileFiles, AnEmptyPreferenceFileIsNotMovedAside) {
    const fs::path dir = temp_name("empty_prefs");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Opening the stream creates the file, and with nothing written it stays zero bytes long.
    std::ofstream(dir / "prefs.sqlite3").flush();
    const RunResult r =
        test_support::run_aerovelt("--headless --scene Demo --seconds 0.1 --prefs " + (dir / "prefs.sqlite3").string());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    // The folder holds nothing but this store, so a copy moved aside would show up as a second
    // entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << r.output;
    fs::remove_all(dir);
}

TEST(HostileFiles, ABadSettingsFileIsPrinted) {
    const OwnContent content;
    // 1e300 is valid JSON and fits a double, so it is the range check and not the parser that must
    // catch it. The run goes on with the default and exits 0.
    content.replace("settings.json", R"({"download_timeout_seconds": 1e300})");
    RunResult r = test_support::run_aerovelt(content.args() + "--headless --scene Demo --seconds 0.1");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("SETTINGS: settings.json: /download_timeout_seconds: expected seconds above 0 and at "
                            "most 600, got 1e+300; using 10.0 s"),
              std::string::npos)
        << r.output;

    content.replace("settings.json", "{\"store_host\": ");
    r = test_support::run_aerovelt(content.args() + "--headless --scene Demo --seconds 0.1");
    EXPECT_NE(r.output.find("SETTINGS: settings.json: not valid JSON at line 1, column"), std::string::npos) << r.output;
}

TEST(HostileFiles, ABadSceneFileExitsTwoWithItsPlaceAndNeverBlocks) {
    const OwnContent content;
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The two numbers fail at different stages. 1e400 is beyond the largest double, about 1.8e308,
    // so the parser stops with a line and column; 1e300 parses but is beyond the largest float,
    // about 3.4e38, so the error names the field by its path.
    const Case cases[] = {
        {"a number no double holds", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         "scenes/Demo.json: not valid JSON at line 1, column"},
        {"a float field out of range", R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})",
         "scenes/Demo.json: /objects/0/position: number 1e+300 is outside the range of a float"},
        {"children nested 20000 deep",
         "{\"objects\": [" + [] {
             // Each round opens an object and its children array, and the second loop closes them
             // all, so the text is well formed and only its depth can be refused.
             std::string s;
             for (int i = 0; i < 20000; ++i) s += "{\"name\": \"c\", \"children\": [";
             for (int i = 0; i < 20000; ++i) s += "]}";
             return s;
         }() + "]}",
         "nested deeper than 128"},
        {"a huge unknown key", "{\"objects\": [{\"" + std::string(1 << 20, 'k') + "\": 1}]}", "... ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content.replace("scenes/Demo.json", c.text);
        const RunResult r = test_support::run_aerovelt(content.args() + "--headless --scene Demo --seconds 0.1");
        EXPECT_EQ(r.exit_code, 2) << r.output.substr(0, 2000);
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output.substr(0, 2000);
        // The key of 1,048,576 characters must be shortened in the message; printed whole it would
        // go far past this bound.
        EXPECT_LT(r.output.size(), 4000u);
    }

    fs::remove(content.dir() / "scenes" / "Demo.json");
    // Opening a FIFO to read normally waits until something opens it to write, and nothing does
    // here. The game has to refuse it by its file type, or this run would hang.
    ASSERT_EQ(mkfifo((content.dir() / "scenes" / "Demo.json").c_str(), 0600), 0);
    RunResult r = test_support::run_aerovelt(content.args() + "--headless --scene Demo --seconds 0.1");
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("scenes/Demo.json: is not a regular file"), std::string::npos) << r.output;

    fs::remove(content.dir() / "scenes" / "Demo.json");
    fs::create_directory(content.dir() / "scenes" / "Demo.json");
    r = test_support::run_aerovelt(content.args() + "--headless --scene Demo --seconds 0.1");
    EXPECT_NE(r.output.find("scenes/Demo.json: is a directory, not a file"), std::string::npos) << r.output;
}

TEST(HostileFiles, ScenarioNumbersOutOfRangeAreRefusedNotWrapped) {
    struct Case {
        const char* name;
        const char* text;
        const char* says;
    };
    // Several of these would turn into plausible values if cut to a smaller type: 4294967297 is
    // 2^32 + 1 and would become a width of 1, 4294967296 would become scene 0, and
    // 18446744073709551615 is 2^64 - 1, which reads as -1 when signed.
    const Case cases[] = {
        {"cash", R"({"scene": "Demo", "prefs": {"p_Cash": 9999999999}})",
         "\"prefs\": \"p_Cash\": 9999999999 is outside the 32-bit range"},
        {"screen", R"({"scene": "Demo", "screen": [4294967297, 1]})", "\"screen\" must be [width, height] in pixels"},
        {"wait", R"({"scene": "Demo", "steps": [{"wait": 1e308}]})", "step 1: wait takes seconds from 0 to 86400"},
        {"frames", R"({"scene": "Demo", "steps": [{"frames": 18446744073709551615}]})", "step 1: frames takes a count"},
        {"until", R"({"scene": "Demo", "steps": [{"until": {"scene": "Menu"}, "within": -1}]})",
         "step 1: until's within takes seconds"},
        {"clock", R"({"scene": "Demo", "steps": [{"advance_clock": 1e300}]})", "step 1: advance_clock takes seconds"},
        {"touch", R"({"scene": "Demo", "steps": [{"touch": [{"x": 1e300}]}]})", "step 1: touch: \"x\" takes a finite number"},
        {"key", R"({"scene": "Demo", "steps": [{"key": 7}]})", "step 1: key takes a key's name, 1 to 32 characters"},
        {"scene_index", R"({"scene": 4294967296})", "\"scene\": no scene with build index 4294967296"},
        {"deep_steps", nullptr, "nested deeper than 128"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null text stands for a million opening brackets that are never closed. The expected
        // message is the one about depth, so the reader must give up at its limit and not run on
        // to the missing brackets.
        const std::string text = c.text ? c.text : "{\"steps\": " + std::string(1000000, '[') + "}";
        const fs::path file = temp_file(std::string("scenario_") + c.name + ".json", text);
        const RunResult r = test_support::run_aerovelt("--scenario " + file.string());
        EXPECT_EQ(r.exit_code, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        fs::remove(file);
    }
}

}  // namespace
