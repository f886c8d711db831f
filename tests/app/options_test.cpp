// The command line as parsed: which mode each combination chooses, what it
// carries, and the one-line errors of combinations that make no sense.

#include "app/options.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using av::app::Mode;
using av::app::parse_options;

// Splits at white space only and knows no quotes, so no argument in these tests can contain a
// space. An empty line gives no words, which is the game started without options.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(Options, ModesFromTheirOptionsInAnyOrder) {
    struct Case {
        const char* args;
        Mode mode;
    };
    // The pairs with their options swapped show that order does not matter. A screenshot takes
    // precedence over a scenario or a replay given with it, --headless turns a replay from
    // ReplayWindow into Replay, and --help wins even beside an option that does not exist.
    const Case cases[] = {
        {"", Mode::Window},
        {"--scene Menu", Mode::Window},
        {"--headless --seconds 2", Mode::Headless},
        {"--scenario s.json", Mode::Scenario},
        {"--progress --scenario s.json", Mode::Scenario},
        {"--screenshot a.png --at 1", Mode::Screenshot},
        {"--screenshot a.png --scenario s.json", Mode::Screenshot},
        {"--scenario s.json --screenshot a.png", Mode::Screenshot},
        {"--scenario s.json --at 3 --screenshot a.png", Mode::Screenshot},
        {"--help --bogus", Mode::Help},
        {"--replay r.avr", Mode::ReplayWindow},
        {"--replay r.avr --camera orbit --preset low", Mode::ReplayWindow},
        {"--replay r.avr --headless --telemetry t.csv", Mode::Replay},
        {"--screenshot a.png --replay r.avr --camera cockpit", Mode::Screenshot},
        {"--scenario s.json --record r.avr --telemetry t.csv", Mode::Scenario},
    };
    for (const Case& c : cases) {
        const auto r = parse_options(words(c.args));
        // An empty error is how the parser reports success, so the mode is only meaningful
        // together with this check.
        EXPECT_EQ(r.error, "") << c.args;
        EXPECT_EQ(r.options.mode, c.mode) << c.args;
    }
}

TEST(Options, NoFrameCapLiftsThePacingOfTheWindowMode) {
    // Pacing is on unless it is switched off, so the flag below has something to change.
    EXPECT_TRUE(parse_options(words("--scene Level1")).options.frame_cap);
    const auto r = parse_options(words("--scene Level1 --no-frame-cap"));
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, Mode::Window);
    EXPECT_FALSE(r.options.frame_cap);
}

TEST(Options, TheWindowModeTakesASizeAPresetAndFieldValuesToSet) {
    // The list holds no spaces because words() would split it into several arguments.
    const auto r = parse_options(words("--scene Level1 --size 1920x1080 --preset Low --set HeliController.speed=1 "
                                       "--set object:Aircraft/Plane0.position=[0,120,-120]"));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.size, glm::ivec2(1920, 1080));
    EXPECT_EQ(r.options.preset, av::GraphicsPreset::Low);
    // --set may be repeated, and the pairs keep the order of the command line.
    ASSERT_EQ(r.options.field_values.size(), 2u);
    EXPECT_EQ(r.options.field_values[0].first, "HeliController.speed");
    // Values are read as JSON, so 1 arrives as a number and the bracketed list as an array, not as
    // text.
    EXPECT_EQ(r.options.field_values[0].second, nlohmann::json(1));
    EXPECT_EQ(r.options.field_values[1].first, "object:Aircraft/Plane0.position");
    EXPECT_EQ(r.options.field_values[1].second, nlohmann::json::parse("[0, 120, -120]"));
}

TEST(Options, AScreenshotAfterAScenarioCarriesBothFilesAndTheOptionalTime) {
    auto r = parse_options(words("--scenario tests/s.json --screenshot out.png --prefs p.sqlite3"));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.scenario_file, "tests/s.json");
    EXPECT_EQ(r.options.screenshot_file, "out.png");
    // With a scenario the time is optional, and its absence must stay distinguishable from a time
    // of 0. Without a scenario or a replay a screenshot has to have --at, as the error cases below
    // check.
    EXPECT_FALSE(r.options.at.has_value());
    EXPECT_EQ(r.options.prefs_path, "p.sqlite3");

    // The same two files in the other order, now with a time and a size.
    r = parse_options(words("--screenshot out.png --scenario s.json --at 2.5 --size 1688x780"));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.at, 2.5);
    EXPECT_EQ(r.options.size, glm::ivec2(1688, 780));
}

// Each line breaks one rule, and the message has to name that rule, so that a player can mend the
// command without reading the whole usage text.
TEST(Options, CombinationsThatMakeNoSenseAreOneLineErrors) {
    struct Case {
        const char* args;
        const char* says;
    };
    // A value that is missing differs from one that is wrong. "--screenshot --scenario s.json"
    // must not take the next option as its file name, while "--at -1" does take -1 and then
    // refuses it as a number. The --size cases lack a height, have a zero width, or carry text
    // after the height; the --set cases lack the equals sign, the path, or a complete JSON value.
    const Case cases[] = {
        {"--screenshot a.png", "--screenshot needs --at S"},
        {"--replay r.avr --headless --scene Level1", "--replay takes its level and preferences from the recording"},
        {"--replay r.avr --prefs p.sqlite3", "--replay takes its level and preferences from the recording"},
        {"--replay r.avr --scenario s.json", "--replay does not go with --scenario"},
        {"--screenshot a.png --replay r.avr --scenario s.json", "not both"},
        {"--replay r.avr --headless --camera orbit", "--camera goes with --replay in the window"},
        {"--replay r.avr --camera drone", "--camera needs chase, cockpit or orbit"},
        {"--telemetry t.csv --scenario s.json", "--telemetry goes with --replay"},
        {"--record r.avr", "--record goes with --scenario"},
        {"--replay", "option --replay needs a value"},
        {"--screenshot a.png --scenario s.json --scene Menu", "the scenario file names its first scene"},
        {"--screenshot a.png --scenario s.json --headless", "leave out --headless"},
        {"--scenario s.json --headless", "leave out --headless"},
        {"--scenario s.json --at 2", "--at goes with --screenshot"},
        {"--screenshot a.png --at -1", "--at needs a number"},
        {"--screenshot --scenario s.json", "option --screenshot needs a value"},
        {"--scenario", "option --scenario needs a value"},
        {"--headless --frame-time 0", "--frame-time needs seconds above 0"},
        {"--screenshot a.png --at 1 --seconds 2", "--seconds goes with --headless"},
        {"--screenshot a.png --scenario s.json --progress", "--progress goes with --scenario (run headless)"},
        {"--ad-config ftp://x", "--ad-config needs an http:// or https:// URL"},
        {"--headless --no-frame-cap", "--no-frame-cap goes with the window mode"},
        {"--screenshot a.png --at 1 --no-frame-cap", "--no-frame-cap goes with the window mode"},
        {"--no-frame-cap --scenario s.json", "--no-frame-cap goes with the window mode"},
        {"--size 1280", "--size needs WIDTHxHEIGHT"},
        {"--size 0x720", "--size needs WIDTHxHEIGHT"},
        {"--size 1280x720px", "--size needs WIDTHxHEIGHT"},
        {"--headless --size 640x480", "--size goes with the window mode or --screenshot"},
        {"--scenario s.json --size 640x480", "--size goes with the window mode or --screenshot"},
        {"--screenshot a.png --replay r.avr --size 640x480", "--size does not go with --replay"},
        {"--set speed", "--set needs PATH=VALUE"},
        {"--set =1", "--set needs PATH=VALUE"},
        {"--set a.b=[1,", "--set needs PATH=VALUE"},
        {"--scenario s.json --set a.b=1", "--set goes with the window mode"},
        {"--preset ultra", "--preset needs low, medium, high or auto"},
        {"--headless --preset low", "--preset goes with the window mode or --screenshot"},
        {"--fly", "unknown option \"--fly\""},
        {"--headless --audio-out a.wav", "--audio-out goes with --scenario, --screenshot or the window mode"},
        {"--scenario s.json --audio-out", "option --audio-out needs a value"},
    };
    for (const Case& c : cases) {
        const auto r = parse_options(words(c.args));
        // Only a part of the message is compared, so its wording around that part may change
        // without breaking the test.
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.args << ": " << r.error;
        // The error must be a single line, also where it repeats what was typed.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.args;
    }
}

// Scenario, screenshot and window runs accept a recording; --headless with --audio-out is refused
// in the error cases above. The window line puts --audio-out first, so the mode cannot depend on
// what was read before it.
TEST(Options, AudioOutGoesWithEveryModeThatRunsFrames) {
    for (const char* line : {"--scenario s.json --audio-out a.wav", "--screenshot x.png --at 1 --audio-out a.wav",
                             "--audio-out a.wav --scene Menu"}) {
        const auto r = parse_options(words(line));
        EXPECT_EQ(r.error, "") << line;
        EXPECT_EQ(r.options.audio_out, "a.wav") << line;
    }
}

TEST(Options, HelpNamesTheScenarioScreenshot) {
    const std::string help = av::app::usage();
    // Options are looked up with their placeholder words, so renaming a placeholder in the usage
    // text means changing it here too.
    for (const char* option : {"--screenshot FILE", "--at S", "--scenario FILE", "--prefs PATH", "--audio-out FILE"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
