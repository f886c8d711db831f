// The executable's modes as a user meets them: exit codes and the first lines
// of output for good and bad command lines and scenario files.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_executable.h"

namespace {

using test_support::RunResult;

RunResult run(const std::string& args) { return test_support::run_aerovelt(args); }

// The unnamed stream is destroyed at the end of its statement, so the text is flushed and the file
// closed before the path is handed to the executable. The name is fixed, so a file left from an
// earlier run is overwritten.
std::filesystem::path write_temp(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / ("aerovelt_exe_test_" + name);
    std::ofstream(path) << text;
    return path;
}

TEST(Executable, HeadlessRunsTheDemoSceneAndPrintsTheLog) {
    // /dev/null is not a directory, so no preferences file can be opened or created below it; the
    // run must still exit with 0.
    const RunResult r = run("--headless --scene Demo --seconds 2.1 --prefs /dev/null/none.sqlite3");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("DEMO: tick 2"), std::string::npos) << r.output;
}

// Exit code 2 covers an unknown option, a value that is no number, a frame time of zero, an
// unknown scene and a missing value. With --seconds 0 the unknown scene has to be noticed even
// though no time is to be played.
TEST(Executable, BadCommandLinesExitWithTwoAndOneLine) {
    for (const std::string args : {"--bogus", "--headless --seconds abc", "--headless --frame-time 0",
                                   "--headless --scene NoSuchScene --seconds 0", "--scenario"}) {
        const RunResult r = run(args);
        EXPECT_EQ(r.exit_code, 2) << args << ": " << r.output;
        EXPECT_FALSE(r.output.empty()) << args;
    }
}

// The list is kept by hand: a new option is checked here once it is added.
TEST(Executable, HelpListsEveryOption) {
    const RunResult r = run("--help");
    EXPECT_EQ(r.exit_code, 0);
    for (const char* option : {"--headless", "--scene", "--seconds", "--frame-time", "--scenario", "--prefs",
                               "--content", "--ad-config", "--no-frame-cap"}) {
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
    }
}

// Exit code 1 means the scenario ran but expectations failed, as opposed to 2 for input that
// cannot be run. Three failures in the summary show that checking goes on after the first one.
TEST(Executable, FailedExpectationsAreListedAndExitOne) {
    const RunResult r = run(std::string("--scenario ") + AEROVELT_TEST_DIR + "/scenarios/fails_demo_expectations.json");
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("step 2: DemoCounter.ticks: expected 99, got 0"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("1 passed, 3 failed"), std::string::npos) << r.output;
}

TEST(Executable, BadScenarioFilesExitTwoNamingTheStep) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Steps are counted from 1: in unknown_class the frames step is step 1, so the bad expect is
    // reported as step 2. The not_json and bad_scene messages carry no step number, since the
    // trouble there lies outside the steps.
    const Case cases[] = {
        {"not_json", "{", "not valid JSON"},
        {"unknown_class", R"({"scene": "Demo", "steps": [{"frames": 1}, {"expect": {"NoSuchClass.x": 1}}]})",
         "step 2: path \"NoSuchClass.x\": unknown class \"NoSuchClass\""},
        {"unknown_field", R"({"scene": "Demo", "steps": [{"expect": {"DemoCounter.nope": 1}}]})",
         "step 1: path \"DemoCounter.nope\": class DemoCounter has no field \"nope\""},
        {"unknown_object", R"({"scene": "Demo", "steps": [{"expect": {"object:Nobody.active": true}}]})",
         "step 1: path \"object:Nobody.active\": no object named \"Nobody\""},
        {"unknown_operation", R"({"scene": "Demo", "steps": [{"call": "DemoCounter.fly"}]})",
         "step 1: class DemoCounter has no operation \"fly\""},
        {"unknown_verb", R"({"scene": "Demo", "steps": [{"jump": 1}]})", "step 1: unknown step \"jump\""},
        {"bad_scene", R"({"scene": "Nowhere", "steps": []})", "the first scene does not load"},
    };
    for (const Case& c : cases) {
        const auto path = write_temp(std::string(c.name) + ".json", c.text);
        const RunResult r = run("--scenario " + path.string());
        // EXPECT rather than ASSERT, so a failing case still reaches the remove below and the
        // remaining cases run.
        EXPECT_EQ(r.exit_code, 2) << c.name << ": " << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << ": " << r.output;
        std::filesystem::remove(path);
    }
}

}  // namespace
