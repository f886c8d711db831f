// The screenshot mode as a user meets it: the game's own scenes come out as
// rendered images (not blank, not one colour), a scene made for the purpose
// shows its meshes, terrain and UI where it puts them, the same command gives
// the same image, and the first scene falls back when build index 0 is missing.
// No display is needed: with none, SDL's offscreen driver is used.

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_executable.h"
#include <nlohmann/json.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using test_support::RunResult;

RunResult run(const std::string& args, const std::string& prefix = "") { return test_support::run_aerovelt(args, prefix); }

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    /// (x, y) from the top-left corner.
    std::array<int, 3> at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Picture load(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

std::size_t distinct_colours(const Picture& p) {
    std::unordered_set<std::uint32_t> seen;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
        seen.insert(static_cast<std::uint32_t>(p.rgb[i]) << 16 | static_cast<std::uint32_t>(p.rgb[i + 1]) << 8 | p.rgb[i + 2]);
    }
    return seen.size();
}

/// Standard deviation of the brightness, 0..255.
double brightness_spread(const Picture& p) {
    double sum = 0, squares = 0;
    const double n = static_cast<double>(p.rgb.size() / 3);
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
        const double v = (p.rgb[i] + p.rgb[i + 1] + p.rgb[i + 2]) / 3.0;
        sum += v;
        squares += v * v;
    }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

// Named by the process too: test runs of other checkouts share the temporary directory.
fs::path temp_path(const std::string& name) {
    return fs::temp_directory_path() / ("aerovelt_screenshot_test_" + std::to_string(getpid()) + "_" + name);
}

/// A screen's size in pixels.
struct Size {
    int width = 1280;
    int height = 720;
};

Picture screenshot(const std::string& name, const std::string& args, const std::string& prefix = "",
                   std::string* output = nullptr, Size size = {}) {
    const fs::path file = temp_path(name + ".png");
    fs::remove(file);
    const std::string sized =
        size.width == 1280 && size.height == 720 ? "" : " --size " + std::to_string(size.width) + "x" + std::to_string(size.height);
    const RunResult r = run("--screenshot " + file.string() + sized + " " + args, prefix);
    if (output) *output = r.output;
    EXPECT_EQ(r.exit_code, 0) << r.output;
    Picture p = load(file);
    EXPECT_EQ(p.width, size.width) << r.output;
    EXPECT_EQ(p.height, size.height);
    fs::remove(file);
    return p;
}

/// A content directory with one scene made to be looked at: unlit boxes left,
/// centre and right of a camera looking along +z, a terrain below the
/// horizon, and UI in known places.
class ProbeContent {
public:
    // One directory per test: ctest runs tests side by side.
    ProbeContent() : dir_(temp_path(std::string("content_") + testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        write("build_list.json", Json{{"scenes", {"Boot", "Splash"}}});  // no Boot file: falls back to Splash
        auto box = [](const char* name, float x, Json color) {
            return Json{{"name", name}, {"position", {x, 0, 10}},
                        {"components", {{{"class", "MeshRenderer"},
                                         {"fields", {{"shape", "box"}, {"size", {2, 2, 2}}, {"color", color}, {"unlit", true}}}}}}};
        };
        auto ui = [](const char* name, Json rect, Json components) {
            components.insert(components.begin(), Json{{"class", "UiRect"}, {"fields", rect}});
            return Json{{"name", name}, {"components", components}};
        };
        const Json corner = {{"anchor_min", {0, 1}}, {"anchor_max", {0, 1}}};
        Json objects = Json::array();
        objects.push_back({{"name", "MainCamera"}, {"tag", "MainCamera"}, {"components", {{{"class", "Camera"}}}}});
        objects.push_back(box("Left", -4, {0, 1, 0, 1}));
        objects.push_back(box("Middle", 0, {1, 0, 0, 1}));
        objects.push_back(box("Right", 4, {0, 0, 1, 1}));
        objects.push_back({{"name", "Ground"}, {"position", {-500, -5, -500}},
                           {"components", {{{"class", "TerrainCollider"}, {"fields", {{"width", 1000}, {"depth", 1000}, {"resolution", 3}}}},
                                           {{"class", "MeshRenderer"}, {"fields", {{"shape", "terrain"}, {"color", {0.3, 0.6, 0.2, 1}}}}}}}});
        Json yellow = corner;
        yellow["offset_min"] = {20, -120};
        yellow["offset_max"] = {120, -20};
        Json ring = corner;
        ring["offset_min"] = {200, -220};
        ring["offset_max"] = {400, -20};
        Json text = corner;
        text["offset_min"] = {500, -120};
        text["offset_max"] = {900, -20};
        Json shading = {{"anchor_min", {1, 0}}, {"anchor_max", {1, 0}}, {"offset_min", {-120, 20}}, {"offset_max", {-20, 120}}};
        objects.push_back({{"name", "Canvas"}, {"children", {
            ui("Yellow", yellow, {{{"class", "Image"}, {"fields", {{"color", {1, 1, 0, 1}}}}}}),
            ui("Quarter", ring, {{{"class", "Image"}, {"fields", {{"color", {1, 1, 1, 1}}, {"fill_method", "radial360"}, {"fill", 0.25}}}}}),
            ui("Text", text, {{{"class", "Image"}, {"fields", {{"color", {0, 0, 0, 1}}}}},
                              {{"class", "Label"}, {"fields", {{"text", "HELLO"}, {"font_size", 80}}}}}),
            ui("Shading", shading, {{{"class", "Image"}, {"fields", {{"color", {1, 0, 1, 1}}, {"shading", true}}}}}),
        }}});
        write("scenes/Splash.json", Json{{"objects", objects}});
    }
    ~ProbeContent() { fs::remove_all(dir_); }

    std::string args() const { return "--content " + dir_.string() + " "; }
    /// Writes a scenario file into the directory; returns its path.
    std::string scenario(const std::string& name, const Json& doc) {
        write(name, doc);
        return (dir_ / name).string();
    }

private:
    void write(const std::string& relative, const Json& j) { std::ofstream(dir_ / relative) << j.dump(2); }
    fs::path dir_;
};

/// A rectangle of the picture, from the top-left corner, right and bottom edges excluded.
struct Region {
    int x0, y0, x1, y1;
};

enum class Tone { White, Gold, Green, Red, Grass, AdBlue, RingBlue };

bool has_tone(const std::array<int, 3>& c, Tone tone) {
    switch (tone) {
        case Tone::White: return c[0] > 215 && c[1] > 215 && c[2] > 215;
        case Tone::Gold: return c[0] > 200 && c[1] > 120 && c[1] < 225 && c[2] < 110;
        case Tone::Green: return c[1] > 130 && c[0] < 110 && c[2] < 120;
        case Tone::Red: return c[0] > 150 && c[1] < 80 && c[2] < 80;
        case Tone::Grass: return c[1] > c[0] + 30 && c[1] > c[2] + 30;  // lit ground, not lost in fog
        case Tone::AdBlue: return c[2] > 200 && c[0] < 90 && c[1] > 100 && c[1] < 160;  // a test ad's AdMob colour
        case Tone::RingBlue: return c[0] > 90 && c[0] < 150 && c[1] > 125 && c[1] < 185 && c[2] > 180;  // the stick's ring
    }
    return false;
}

// The pause card's title and its RESUME button, where the card puts them.
constexpr Region kPauseTitle{540, 140, 740, 190};
constexpr Region kPauseResume{480, 225, 800, 285};

int count_tone(const Picture& p, const Region& r, Tone tone) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) n += has_tone(p.at(x, y), tone) ? 1 : 0;
    }
    return n;
}

/// The share of the region's pixels that differ between two pictures by more than a faint shade.
double changed_share(const Picture& a, const Picture& b, const Region& r) {
    int changed = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const auto ca = a.at(x, y), cb = b.at(x, y);
            changed += std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) + std::abs(ca[2] - cb[2]) > 40 ? 1 : 0;
        }
    }
    return static_cast<double>(changed) / ((r.x1 - r.x0) * (r.y1 - r.y0));
}

std::string menu_scenario(const std::string& name) { return std::string(AEROVELT_TEST_DIR) + "/app/screenshots/" + name + ".json"; }

/// Something a picture must show: at least `at_least` pixels of a tone in a
/// region, or (`at_least` 0) next to none.
struct Look {
    const char* what;
    Region where;
    Tone tone;
    int at_least;
};

void expect_looks(const Picture& p, const std::vector<Look>& looks) {
    for (const Look& look : looks) {
        const int n = count_tone(p, look.where, look.tone);
        if (look.at_least == 0) {
            EXPECT_LT(n, 50) << look.what;
        } else {
            EXPECT_GE(n, look.at_least) << look.what;
        }
    }
}

bool is(const std::array<int, 3>& c, int r, int g, int b) {
    return std::abs(c[0] - r) < 40 && std::abs(c[1] - g) < 40 && std::abs(c[2] - b) < 40;
}

TEST(Screenshot, HelpAndBadCommandLines) {
    const RunResult help = run("--help");
    EXPECT_NE(help.output.find("--screenshot"), std::string::npos);
    EXPECT_NE(help.output.find("--at"), std::string::npos);
    for (const std::string args : {"--screenshot x.png", "--at 1", "--screenshot x.png --at -1",
                                   "--screenshot x.png --at 1 --headless", "--screenshot x.png --at 1 --seconds 2"}) {
        const RunResult r = run(args);
        EXPECT_EQ(r.exit_code, 2) << args << ": " << r.output;
        EXPECT_FALSE(r.output.empty()) << args;
    }
    const RunResult bad_scene = run("--screenshot " + temp_path("none.png").string() + " --at 0 --scene NoSuchScene");
    EXPECT_EQ(bad_scene.exit_code, 2) << bad_scene.output;
    const RunResult bad_file = run("--screenshot /no/such/dir/x.png --at 0 --scene Splash");
    EXPECT_EQ(bad_file.exit_code, 2) << bad_file.output;
}

TEST(Screenshot, TheGamesScenesComeOutRendered) {
    for (const auto& [scene, at] : {std::pair{"Splash", "2"}, std::pair{"Menu", "1"}, std::pair{"Level1", "4"}}) {
        SCOPED_TRACE(scene);
        const Picture p = screenshot(scene, std::string("--at ") + at + " --scene " + scene);
        if (p.rgb.empty()) continue;
        EXPECT_GT(distinct_colours(p), 64u);
        EXPECT_GT(brightness_spread(p), 4.0);
    }
}

// The menu's pages and dialogs reached by presses, as a player sees them:
// each is a rendered scene, and what it must show (labels, price, switches,
// the highlighted level, a lock, a dialog's title and buttons) is drawn where
// the page puts it.
TEST(Screenshot, TheMenusPagesShowWhatAPlayerLooksFor) {
    struct Page {
        const char* scenario;
        std::vector<Look> looks;
    };
    const Region dialog_title{440, 215, 840, 265};
    const Page pages[] = {
        {"store", {{"the aircraft's name and details", {60, 200, 460, 400}, Tone::White, 1500},
                   {"the price and the buy button", {600, 560, 1010, 620}, Tone::Gold, 4000},
                   {"the cash label", {90, 20, 300, 75}, Tone::White, 300},
                   {"no owned badge beside the price", {600, 560, 1010, 620}, Tone::Green, 0},
                   {"the airfield's grass", {1100, 420, 1270, 560}, Tone::Grass, 15000}}},
        {"levels", {{"the level cards' numbers and names", {140, 190, 1140, 470}, Tone::White, 2500},
                    {"the highlighted card's rim", {140, 190, 1140, 470}, Tone::Gold, 2000},
                    {"no lock on the first page", {560, 240, 720, 390}, Tone::Gold, 0},
                    {"the start button", {1010, 620, 1250, 700}, Tone::Gold, 6000}}},
        {"levels_locked", {{"the lock on a later page", {560, 240, 720, 390}, Tone::Gold, 1500},
                           {"what unlocks it", {430, 380, 850, 440}, Tone::White, 800}}},
        {"settings", {{"the sound and music switches", {320, 155, 960, 225}, Tone::Green, 15000},
                      {"the controls help", {420, 300, 760, 500}, Tone::White, 800},
                      {"its keys", {420, 300, 640, 500}, Tone::Gold, 800}}},
        {"settings_page", {{"the headings of picture and sound", {140, 155, 740, 182}, Tone::Gold, 300},
                           {"the rows' values", {430, 195, 570, 555}, Tone::White, 1500},
                           {"the master volume as stored", {960, 200, 1060, 232}, Tone::White, 200},
                           {"no sound switches under it", {320, 155, 960, 225}, Tone::Green, 0}}},
        // Dialogs: a card with its title over the shaded page, its buttons in a row.
        {"quit", {{"QUIT GAME", dialog_title, Tone::White, 1500}, {"NO", {650, 440, 870, 500}, Tone::Gold, 6000},
                  {"the play button hidden", {175, 322, 485, 394}, Tone::Gold, 0}}},
        {"more", {{"MORE GAMES", dialog_title, Tone::White, 1500}, {"OPEN", {410, 440, 630, 500}, Tone::Gold, 6000}}},
        {"cash_offer", {{"FREE CASH", dialog_title, Tone::White, 1500}, {"WATCH", {410, 440, 630, 500}, Tone::Gold, 6000}}},
        {"life_cash", {{"LIFE CASH", dialog_title, Tone::White, 1500},
                       {"the time to the next refill", {300, 392, 980, 424}, Tone::Gold, 600},
                       {"CLAIM REFILL", {290, 440, 510, 500}, Tone::Green, 6000},
                       {"WATCH", {530, 440, 750, 500}, Tone::Gold, 6000}}},
        {"loading", {{"LOADING...", {440, 425, 840, 475}, Tone::White, 1500},
                     {"the propeller", {565, 245, 715, 395}, Tone::Gold, 1500},
                     {"the play button shaded", {175, 322, 485, 394}, Tone::Gold, 0}}},
        // A second after the store's half-second alert, the notice still says it.
        {"not_enough_cash", {{"the notice", {590, 476, 1010, 540}, Tone::Red, 12000},
                             {"its text", {590, 476, 1010, 540}, Tone::White, 800},
                             {"the price below it", {600, 560, 1010, 620}, Tone::Gold, 4000}}},
        {"settings_keys", {{"the key columns' headings", {380, 150, 610, 170}, Tone::Gold, 250},
                           {"the keys in their boxes", {365, 180, 610, 535}, Tone::White, 1000},
                           {"the box waiting for a key", {490, 490, 610, 530}, Tone::Gold, 200},
                           {"RESET KEYS", {388, 590, 622, 648}, Tone::Gold, 5000}}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.scenario);
        std::string output;
        const Picture p = screenshot(page.scenario, "--scenario " + menu_scenario(page.scenario), "", &output);
        if (p.rgb.empty()) continue;
        EXPECT_NE(output.find(" 0 failed"), std::string::npos) << output;  // the page was reached
        EXPECT_GT(distinct_colours(p), 256u);
        EXPECT_GT(brightness_spread(p), 20.0);
        expect_looks(p, page.looks);
    }
}

// The aircraft on show is drawn on its stand: taking the stand away changes
// that part of the store's picture, and only that much of it.
TEST(Screenshot, TheStoreShowsTheAircraftOnItsStand) {
    const Picture shown = screenshot("store_shown", "--scenario " + menu_scenario("store"));
    Json doc = Json::parse(std::ifstream(menu_scenario("store")));
    doc["steps"].push_back({{"set", {{"object:Canvas/StorePanel/Turntable.active", false}}}});
    const fs::path without_stand = temp_path("store_without_stand.json");
    std::ofstream(without_stand) << doc.dump();
    const Picture hidden = screenshot("store_hidden", "--scenario " + without_stand.string());
    fs::remove(without_stand);
    if (shown.rgb.empty() || hidden.rgb.empty()) return;
    const double stand = changed_share(shown, hidden, {560, 300, 1060, 520});
    const double card = changed_share(shown, hidden, {60, 200, 460, 460});
    EXPECT_GT(stand, 0.3);
    EXPECT_LT(card, 0.2);
}

TEST(Screenshot, MeshesTerrainAndUiAppearWhereTheSceneSaysAndNotMirrored) {
    const ProbeContent content;
    const Picture p = screenshot("probe", content.args() + "--at 0.1 --scene Splash");
    ASSERT_FALSE(p.rgb.empty());
    EXPECT_TRUE(is(p.at(640, 360), 255, 0, 0));  // the middle box
    EXPECT_TRUE(is(p.at(390, 360), 0, 255, 0));  // x = −4 is on the left
    EXPECT_TRUE(is(p.at(890, 360), 0, 0, 255));
    const auto sky = p.at(640, 150);
    EXPECT_GT(sky[2], sky[0]);  // blue above
    const auto ground = p.at(640, 700);
    EXPECT_GT(ground[1], ground[0]);  // green terrain below
    EXPECT_GT(ground[1], ground[2]);

    EXPECT_TRUE(is(p.at(70, 70), 255, 255, 0));  // the image in its corner rectangle
    EXPECT_FALSE(is(p.at(10, 70), 255, 255, 0));
    EXPECT_TRUE(is(p.at(350, 70), 255, 255, 255));  // a quarter filled clockwise from the top
    EXPECT_FALSE(is(p.at(250, 70), 255, 255, 255));
    EXPECT_FALSE(is(p.at(350, 170), 255, 255, 255));
    int lit = 0;  // white text on the black box
    for (int y = 20; y < 120; ++y) {
        for (int x = 500; x < 900; ++x) lit += p.at(x, y)[0] > 200 ? 1 : 0;
    }
    EXPECT_GT(lit, 1500);
    EXPECT_LT(lit, 400 * 100 / 2);
}

// Low clears the sky to one colour instead of shading the dome and leaves out
// images marked as a shading, and logs the preset it draws with; the scene's
// meshes and the rest of the UI are all still there.
TEST(Screenshot, TheLowPresetClearsTheSkyAndStillDrawsTheScene) {
    const ProbeContent content;
    std::string high_log;
    std::string low_log;
    const Picture high = screenshot("probe_high", content.args() + "--at 0.1 --scene Splash --preset high", "", &high_log);
    const Picture low = screenshot("probe_low", content.args() + "--at 0.1 --scene Splash --preset low", "", &low_log);
    ASSERT_FALSE(high.rgb.empty());
    ASSERT_FALSE(low.rgb.empty());
    EXPECT_NE(high_log.find("RENDER: graphics preset high (from the command line)"), std::string::npos) << high_log;
    EXPECT_NE(low_log.find("RENDER: graphics preset low (from the command line)"), std::string::npos) << low_log;
    for (const Picture* p : {&high, &low}) {
        EXPECT_TRUE(is(p->at(640, 360), 255, 0, 0));
        EXPECT_TRUE(is(p->at(390, 360), 0, 255, 0));
        EXPECT_TRUE(is(p->at(890, 360), 0, 0, 255));
        EXPECT_TRUE(is(p->at(70, 70), 255, 255, 0));
    }
    EXPECT_TRUE(is(high.at(1210, 650), 255, 0, 255));
    EXPECT_FALSE(is(low.at(1210, 650), 255, 0, 255));
    EXPECT_NE(high.at(640, 10), high.at(640, 150));  // the dome's gradient
    EXPECT_EQ(low.at(640, 10), low.at(640, 150));
    EXPECT_EQ(low.at(10, 150), low.at(1270, 150));
}

TEST(Screenshot, AScenariosStepsRunFirstAndTheFrameAfterTheLastOrAtAGivenTimeIsKept) {
    ProbeContent content;
    // The middle box goes after two frames; its expectation holds.
    const std::string hide = content.scenario("hide.json", Json{{"scene", "Splash"}, {"steps", {
        {{"frames", 2}}, {{"set", {{"object:Middle.active", false}}}}, {{"expect", {{"object:Middle.active", false}}}}}}});
    std::string output;
    const Picture after = screenshot("scenario_after", content.args() + "--scenario " + hide, "", &output);
    ASSERT_FALSE(after.rgb.empty());
    EXPECT_FALSE(is(after.at(640, 360), 255, 0, 0)) << "the box hidden by a step is not drawn";
    EXPECT_TRUE(is(after.at(390, 360), 0, 255, 0));
    EXPECT_NE(output.find("1 passed, 0 failed"), std::string::npos) << output;
    EXPECT_NE(output.find("after 0.05 s"), std::string::npos) << output;  // two frames of steps, then the kept one

    // At one frame the box is still there; the steps after it still run and are checked.
    const Picture early = screenshot("scenario_early", content.args() + "--scenario " + hide + " --at 0.0167", "", &output);
    ASSERT_FALSE(early.rgb.empty());
    EXPECT_TRUE(is(early.at(640, 360), 255, 0, 0));
    EXPECT_NE(output.find("1 passed, 0 failed"), std::string::npos) << output;

    // Past the steps, frames run on without input.
    screenshot("scenario_late", content.args() + "--scenario " + hide + " --at 0.5", "", &output);
    EXPECT_NE(output.find("after 0.5 s"), std::string::npos) << output;
}

TEST(Screenshot, AFailedExpectationStillGivesTheImageAndExitsOneABadScenarioGivesNone) {
    ProbeContent content;
    const std::string wrong = content.scenario("wrong.json", Json{{"scene", "Splash"}, {"steps", {
        {{"frames", 1}}, {{"expect", {{"object:Middle.active", false}}}}}}});
    const fs::path file = temp_path("scenario_failed.png");
    fs::remove(file);
    const RunResult r = run(content.args() + "--screenshot " + file.string() + " --scenario " + wrong);
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("step 2: object:Middle.active: expected false, got true"), std::string::npos) << r.output;
    EXPECT_EQ(load(file).width, 1280);
    fs::remove(file);

    struct Bad {
        Json doc;
        const char* says;
    };
    const Bad bad[] = {
        {Json{{"scene", "Splash"}, {"steps", {{{"jump", 1}}}}}, "step 1: unknown step \"jump\""},
        {Json{{"scene", "Splash"}, {"screen", {100000, 10}}}, "larger than a screenshot can be"},
    };
    for (const Bad& b : bad) {
        const RunResult r = run(content.args() + "--screenshot " + file.string() + " --scenario " +
                                content.scenario("bad.json", b.doc));
        EXPECT_EQ(r.exit_code, 2) << r.output;
        EXPECT_NE(r.output.find(b.says), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST(Screenshot, TheSameCommandGivesTheSameImage) {
    const Picture a = screenshot("same_a", "--at 2 --scene Level1");
    const Picture b = screenshot("same_b", "--at 2 --scene Level1");
    EXPECT_FALSE(a.rgb.empty());
    EXPECT_TRUE(a.rgb == b.rgb);
}

TEST(Screenshot, WithoutAFirstSceneBuildIndexZeroFallsBackToSplash) {
    const ProbeContent content;
    const fs::path file = temp_path("fallback.png");
    const RunResult r = run(content.args() + "--screenshot " + file.string() + " --at 0");
    fs::remove(file);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("build index 0 does not load"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("starting from Splash"), std::string::npos) << r.output;
}

TEST(Screenshot, UnderXvfbTheImageIsTheSameAsOffscreen) {
    if (std::getenv("DISPLAY") || std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs no display of its own and xvfb-run";
    }
    const ProbeContent content;
    const Picture offscreen = screenshot("offscreen", content.args() + "--at 0.5 --scene Splash");
    std::string output;
    const Picture x11 =
        // Without the offscreen driver an earlier test in this process may have chosen.
        screenshot("x11", content.args() + "--at 0.5 --scene Splash",
                   "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x720x24' ", &output);
    EXPECT_NE(output.find("(x11)"), std::string::npos) << output;
    EXPECT_FALSE(x11.rgb.empty());
    EXPECT_TRUE(offscreen.rgb == x11.rgb);
}

// The flight's own scenario, cut where a player would look: `keep` is how many
// of its steps to run, `then` the steps after them.
fs::path scenario_cut(const std::string& name, const std::string& scenario, std::size_t keep, const Json& then) {
    Json doc = Json::parse(std::ifstream(std::string(AEROVELT_TEST_DIR) + "/scenarios/" + scenario + ".json"));
    Json steps = Json::array();
    for (std::size_t i = 0; i < keep && i < doc["steps"].size(); ++i) steps.push_back(doc["steps"][i]);
    for (const Json& step : then) steps.push_back(step);
    doc["steps"] = steps;
    const fs::path file = temp_path(name + ".json");
    std::ofstream(file) << doc.dump();
    return file;
}

Picture scenario_screenshot(const std::string& name, const fs::path& scenario, Size size = {}) {
    std::string output;
    Picture p = screenshot(name, "--scenario " + scenario.string(), "", &output, size);
    fs::remove(scenario);
    EXPECT_NE(output.find(" 0 failed"), std::string::npos) << name << ": " << output;
    return p;
}

// A crash is seen before the failed dialog comes in, and the dialog then
// covers it with one card: its title, its reason and its buttons.
TEST(Screenshot, TheCrashPlaysOutBeforeTheFailedCard) {
    // Up to the flight into the hillside (the fifth step), then a look 0.3 s and 2 s later.
    const Picture early = scenario_screenshot("crash_early", scenario_cut("crash_early", "flight_terrain_crash", 5, Json::array({Json::object({{"wait", 0.3}})})));
    const Picture late = scenario_screenshot("crash_late", scenario_cut("crash_late", "flight_terrain_crash", 5, Json::array({Json::object({{"wait", 2.0}})})));
    if (early.rgb.empty() || late.rgb.empty()) return;
    const Region title{470, 172, 810, 206}, first_button{480, 315, 800, 365};
    EXPECT_LT(count_tone(early, title, Tone::White), 50);
    EXPECT_LT(count_tone(early, first_button, Tone::Green), 50);
    EXPECT_LT(count_tone(early, {490, 200, 790, 250}, Tone::White), 50) << "the route alert goes with the flight's HUD";
    EXPECT_GE(count_tone(late, title, Tone::White), 1500);
    EXPECT_GE(count_tone(late, first_button, Tone::Green), 8000);  // the life-cash bonus, not a fuel offer
    EXPECT_GT(changed_share(early, late, {340, 160, 940, 560}), 0.6);
}

// The low-fuel stop, the decline and the countdown: one card at each step,
// the HUD dimmed behind the offer, nothing left once the flight goes on.
TEST(Screenshot, TheLowFuelStopShowsOneCardAtATime) {
    // Up to the stop (the fourth step: the wait for it), then the offer, the countdown and the flight again.
    const Json settle = Json::object({{"wait", 0.4}});
    const Json decline = Json::object({{"press", "object:HUD/FailedDialogue/NoThanks"}});
    const Picture offer = scenario_screenshot("fuel_offer", scenario_cut("fuel_offer", "level_low_fuel_decline", 4, Json::array({settle})));
    const Picture countdown =
        scenario_screenshot("fuel_countdown", scenario_cut("fuel_countdown", "level_low_fuel_decline", 4, Json::array({settle, decline, Json::object({{"wait", 0.3}})})));
    const Picture flying =
        scenario_screenshot("fuel_flying", scenario_cut("fuel_flying", "level_low_fuel_decline", 4, Json::array({settle, decline, Json::object({{"wait", 2.4}})})));
    if (offer.rgb.empty() || countdown.rgb.empty() || flying.rgb.empty()) return;
    const Region more_fuel{480, 315, 800, 365}, digit{600, 345, 680, 415}, card_edge{340, 200, 500, 600},
        throttle{78, 300, 102, 540};
    EXPECT_GE(count_tone(offer, more_fuel, Tone::Gold), 8000);
    EXPECT_GT(changed_share(offer, countdown, throttle), 0.8);       // dimmed behind the offer only
    EXPECT_GT(changed_share(offer, countdown, card_edge), 0.5);      // the offer's card has gone
    EXPECT_GE(count_tone(countdown, digit, Tone::Gold), 400);        // the countdown's own card
    EXPECT_LT(count_tone(flying, digit, Tone::Gold), 50);            // and then nothing
    EXPECT_LT(changed_share(countdown, flying, throttle), 0.2);
}

bool has_bird_strike(const std::string& level) {
    std::ifstream scene(std::string(AEROVELT_TEST_DIR) + "/../content/scenes/" + level + ".json");
    const std::string text{std::istreambuf_iterator<char>(scene), std::istreambuf_iterator<char>()};
    return text.find("\"segal_mov\"") != std::string::npos;
}

// Every level as a player meets it: at take-off the HUD on the runway, or
// the bird strike's caption; in flight the HUD's ring count and the level's
// own number readable.
TEST(Screenshot, EveryLevelShowsItsHudInFlight) {
    for (int n = 1; n <= 9; ++n) {
        const std::string level = "Level" + std::to_string(n);
        SCOPED_TRACE(level);
        const Picture take_off = screenshot("take_off", "--at 5 --scene " + level);
        const std::string flight = std::string(AEROVELT_TEST_DIR) + "/scenarios/generated/flight_level" + std::to_string(n) + ".json";
        const Picture flying = screenshot("flying", "--at 40 --scenario " + flight);
        if (take_off.rgb.empty() || flying.rgb.empty()) continue;
        EXPECT_GT(distinct_colours(take_off), 256u);
        if (has_bird_strike(level)) {
            expect_looks(take_off, {{"the bird strike's caption", {300, 70, 980, 140}, Tone::Gold, 1500},
                                    {"no HUD under it", {30, 35, 175, 185}, Tone::White, 0}});
        } else {
            expect_looks(take_off, {{"the speed dial on the runway", {30, 35, 175, 185}, Tone::White, 1000},
                                    {"the ring count", {480, 60, 800, 96}, Tone::White, 300},
                                    {"LEVEL N", {30, 222, 200, 252}, Tone::Gold, 150}});
        }
        EXPECT_GE(count_tone(flying, {480, 60, 800, 96}, Tone::White), 300) << "the ring count";
        EXPECT_GE(count_tone(flying, {30, 222, 200, 252}, Tone::Gold), 150) << "LEVEL N";
        EXPECT_GE(count_tone(flying, {30, 35, 175, 185}, Tone::White), 1000) << "the speed dial";
    }
}

// Level2 on the runway from `aircraft`'s cockpit: the file of its scenario.
fs::path cockpit_scenario(int aircraft) {
    const Json doc = {{"prefs", {{"level_played", 9}, {"health_Index", 50000}, {"p_Cash", 10000}, {"Demo", 1}}},
                      {"scene", "Level2"},
                      {"steps", {{{"frames", 1}},
                                 {{"set", {{"Store_Manager.plane_number", aircraft}}}},
                                 {{"call", "Game_Manager.onRestartClick"}},
                                 {{"wait", 1.0}},
                                 {{"press", "object:HUD/GamePlay/CameraButton"}},
                                 {{"expect", {{"HeliController.player_numb", aircraft},
                                              {"object:Aircraft/Plane" + std::to_string(aircraft) + "/Cameras/Cockpit.Camera.enabled", true}}}},
                                 {{"wait", 0.5}}}}};
    const fs::path file = temp_path("cockpit_" + std::to_string(aircraft) + ".json");
    std::ofstream(file) << doc.dump();
    return file;
}

// Each aircraft from its cockpit on the runway: the four instruments show
// between the HUD's throttle, its gauges, its buttons and its stick, each with
// its scale lit (the airspeed's green arc, the attitude's small aircraft).
const Look kCockpitInstruments[] = {
    {"the fuel gauge's marks", {290, 445, 370, 525}, Tone::White, 150},
    {"the airspeed's scale", {440, 435, 540, 535}, Tone::White, 200},
    {"the airspeed's green arc", {440, 435, 540, 535}, Tone::Green, 200},
    {"the attitude's small aircraft", {590, 435, 690, 535}, Tone::Gold, 100},
    {"the altimeter's scale", {740, 435, 840, 535}, Tone::White, 300},
};

TEST(Screenshot, TheCockpitViewShowsTheInstrumentsBetweenTheControls) {
    for (int aircraft = 0; aircraft < 4; ++aircraft) {
        SCOPED_TRACE("aircraft " + std::to_string(aircraft));
        const Picture p = scenario_screenshot("cockpit_" + std::to_string(aircraft), cockpit_scenario(aircraft));
        if (p.rgb.empty()) continue;
        for (const Look& i : kCockpitInstruments) EXPECT_GE(count_tone(p, i.where, i.tone), i.at_least) << i.what;
    }
}

// A phone's (19.5:9) and a tablet's (4:3) screen, and where on them the UI
// and the cameras put what they put on a 16:9 one.
struct Shape {
    const char* name;
    Size size;

    /// Screen pixels per reference pixel: the UI's layout of 1280 x 720 kept whole.
    double scale() const { return std::min(size.height / 720.0, size.width / 1280.0); }
    /// Tone counts of a 16:9 picture, for the same thing drawn at this scale.
    int area(int count) const { return static_cast<int>(count * scale() * scale()); }
    /// An element as a UiRect places it: `ax`, `ay` fractions of the screen
    /// from its lower left, the offsets reference pixels from there, y up.
    Region ui(double ax, double ay, double x0, double y0, double x1, double y1) const {
        const double k = scale();
        const double bottom = size.height * ay + y0 * k, top = size.height * ay + y1 * k;
        return {static_cast<int>(size.width * ax + x0 * k), static_cast<int>(size.height - top),
                static_cast<int>(size.width * ax + x1 * k), static_cast<int>(size.height - bottom)};
    }
    /// A region of the 3D picture at 16:9 (from its top left): the cameras
    /// keep that picture whole in the screen's middle, scaled as the UI.
    Region picture(const Region& r) const {
        const double k = scale();
        auto x = [&](int v) { return static_cast<int>(size.width / 2.0 + (v - 640) * k); };
        auto y = [&](int v) { return static_cast<int>(size.height / 2.0 + (v - 360) * k); };
        return {x(r.x0), y(r.y0), x(r.x1), y(r.y1)};
    }
    bool holds(const Region& r) const { return r.x0 >= 0 && r.y0 >= 0 && r.x1 <= size.width && r.y1 <= size.height; }
};

const Shape kShapes[] = {{"phone", {1688, 780}}, {"tablet", {1024, 768}}};

/// Each look is on the screen and shows what it must.
void expect_on_screen(const Shape& shape, const Picture& p, const std::vector<Look>& looks) {
    for (const Look& look : looks) {
        ASSERT_TRUE(shape.holds(look.where)) << look.what << " is off the screen";
        EXPECT_GE(count_tone(p, look.where, look.tone), shape.area(look.at_least)) << look.what;
    }
}

// The flight's HUD on the runway on a phone and a tablet: the dials, the
// buttons in the corners, the throttle, the route arrow, and the stick's
// handle resting in the middle of its ring (the joystick sizes the handle by
// the screen's width; the ring round it must follow).
TEST(Screenshot, TheHudFitsPhonesAndTablets) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const Picture p = screenshot(std::string("hud_") + shape.name, "--at 5 --scene Level1", "", nullptr, shape.size);
        if (p.rgb.empty()) continue;
        expect_on_screen(shape, p, {{"the speed dial", shape.ui(0, 1, 25, -185, 175, -35), Tone::White, 1000},
                                    {"the fuel gauge", shape.ui(0, 1, 195, -185, 345, -35), Tone::Green, 800},
                                    {"CAM and pause", shape.ui(1, 1, -200, -100, -20, -20), Tone::White, 150},
                                    {"the throttle's grip", shape.ui(0, 0, 40, 140, 140, 185), Tone::White, 800},
                                    {"the route arrow", shape.ui(0.5, 0, -40, 40, 40, 120), Tone::Gold, 800},
                                    {"HOLD TO BRAKE", shape.ui(0.78, 0, -130, 280, -10, 400), Tone::Red, 5000}});
        // The handle's rest square (as the joystick places it) and its ring touching each of its sides.
        const int w = shape.size.width, h = shape.size.height;
        const int side = static_cast<int>(0.15 * w), x0 = static_cast<int>(0.78 * w), y1 = h - static_cast<int>(0.11 * h);
        const Region rest{x0, y1 - side, x0 + side, y1};
        ASSERT_TRUE(shape.holds(rest)) << "the stick is off the screen";
        const int band = side / 12;
        const Region sides[] = {{rest.x0, rest.y0, rest.x1, rest.y0 + band}, {rest.x0, rest.y1 - band, rest.x1, rest.y1},
                                {rest.x0, rest.y0, rest.x0 + band, rest.y1}, {rest.x1 - band, rest.y0, rest.x1, rest.y1}};
        for (const Region& r : sides) EXPECT_GE(count_tone(p, r, Tone::RingBlue), side / 3) << "the ring round the handle";
        const Region middle{rest.x0 + side / 3, rest.y0 + side / 3, rest.x1 - side / 3, rest.y1 - side / 3};
        EXPECT_GE(count_tone(p, middle, Tone::White), side * side / 100) << "the handle in the ring's middle";
    }
}

// The cockpit's instruments on a phone and a tablet: each shows, and none
// lies under the HUD's red brake button beside them.
TEST(Screenshot, TheCockpitsInstrumentsStayBetweenTheControlsOnPhonesAndTablets) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const Picture p = scenario_screenshot(std::string("cockpit_") + shape.name, cockpit_scenario(0), shape.size);
        if (p.rgb.empty()) continue;
        std::vector<Look> looks;
        for (const Look& i : kCockpitInstruments) looks.push_back({i.what, shape.picture(i.where), i.tone, i.at_least});
        expect_on_screen(shape, p, looks);
        for (const Look& i : kCockpitInstruments) {
            EXPECT_LT(count_tone(p, shape.picture(i.where), Tone::Red), shape.area(400)) << "a HUD button over " << i.what;
        }
    }
}

// The main page and the pause card on a phone and a tablet: every control
// on the screen and drawn whole where its anchors put it.
TEST(Screenshot, TheMainPageAndACardFitPhonesAndTablets) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const Picture menu = screenshot(std::string("menu_") + shape.name, "--at 1 --scene Menu", "", nullptr, shape.size);
        const Picture paused = scenario_screenshot(
            std::string("paused_") + shape.name,
            scenario_cut(std::string("paused_") + shape.name, "level_pause_and_resume", 2, Json::array({Json::object({{"frames", 20}})})),
            shape.size);
        if (menu.rgb.empty() || paused.rgb.empty()) continue;
        expect_on_screen(shape, menu, {{"the play button", shape.ui(0, 0.5, 175, -38, 485, 38), Tone::Gold, 8000},
                                       {"the cash", shape.ui(0, 1, 100, -74, 290, -42), Tone::White, 250},
                                       {"the life cash", shape.ui(1, 1, -290, -74, -100, -42), Tone::White, 250},
                                       {"the first flight offer", shape.ui(1, 0, -425, 75, -75, 150), Tone::Green, 10000}});
        expect_on_screen(shape, paused, {{"PAUSED", shape.ui(0.5, 0.5, -100, 170, 100, 220), Tone::White, 1500},
                                         {"RESUME", shape.ui(0.5, 0.5, -160, 75, 160, 135), Tone::Gold, 8000},
                                         {"SETTINGS, the card's last button", shape.ui(0.5, 0.5, -160, -180, 160, -120), Tone::White, 300}});
    }
}

// The pixels whose centres lie in the level carousel's view on `shape` (the
// view is centred across, 1000 x 290 reference pixels, 240 up from the bottom).
Region carousel_view(const Shape& shape) {
    const double k = shape.scale();
    auto first_from = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
    const double left = shape.size.width / 2.0 - 500 * k;
    return {first_from(left), shape.size.height - first_from(530 * k), first_from(left + 1000 * k),
            shape.size.height - first_from(240 * k)};
}

// Half-way through the carousel's glide to the next page, cards cross both
// edges of its view and are drawn only inside it: without the cards the
// picture changes inside the view, at both edges, and not a pixel outside it
// (where the backdrop shows, and on a phone the room beside the view).
TEST(Screenshot, TheLevelCarouselDrawsItsCardsOnlyInsideItsView) {
    for (const Shape& shape : {Shape{"16:9", {1280, 720}}, kShapes[0]}) {
        SCOPED_TRACE(shape.name);
        std::string output;
        const Picture gliding =
            screenshot(std::string("glide_") + shape.name, "--scenario " + menu_scenario("levels_glide"), "", &output, shape.size);
        EXPECT_NE(output.find(" 0 failed"), std::string::npos) << output;  // still gliding
        Json doc = Json::parse(std::ifstream(menu_scenario("levels_glide")));
        doc["steps"].push_back({{"set", {{"object:Canvas/LevelsPanel/Carousel/Content.active", false}}}});
        const fs::path without_cards = temp_path(std::string("glide_bare_") + shape.name + ".json");
        std::ofstream(without_cards) << doc.dump();
        const Picture bare = scenario_screenshot(std::string("glide_bare_") + shape.name, without_cards, shape.size);
        if (gliding.rgb.empty() || bare.rgb.empty()) continue;
        const Region view = carousel_view(shape);
        int outside = 0;
        for (int y = 0; y < shape.size.height; ++y) {
            for (int x = 0; x < shape.size.width; ++x) {
                const bool in_view = x >= view.x0 && x < view.x1 && y >= view.y0 && y < view.y1;
                outside += !in_view && gliding.at(x, y) != bare.at(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0) << "pixels of the cards outside the view";
        EXPECT_GT(changed_share(gliding, bare, {view.x0, view.y0, view.x0 + 6, view.y1}), 0.2) << "a card at the left edge";
        EXPECT_GT(changed_share(gliding, bare, {view.x1 - 6, view.y0, view.x1, view.y1}), 0.2) << "a card at the right edge";
    }
}

// The pause and the completion as cards over the level; the completion's
// card leaves the landed aircraft in view.
TEST(Screenshot, PauseAndCompletionAreCards) {
    const Picture paused = scenario_screenshot(
        "paused", scenario_cut("paused", "level_pause_and_resume", 2, Json::array({Json::object({{"frames", 20}})})));
    const Picture complete = scenario_screenshot(
        "complete", scenario_cut("complete", "generated/flight_level1", 1000, Json::array({Json::object({{"wait", 1.0}})})));
    if (paused.rgb.empty() || complete.rgb.empty()) return;
    EXPECT_GE(count_tone(paused, kPauseTitle, Tone::White), 1500) << "PAUSED";
    EXPECT_GE(count_tone(paused, kPauseResume, Tone::Gold), 8000) << "RESUME";
    EXPECT_GE(count_tone(complete, {400, 45, 880, 95}, Tone::Gold), 2500) << "MISSION COMPLETE";
    EXPECT_GE(count_tone(complete, {510, 100, 770, 165}, Tone::Gold), 3000) << "three stars";
    int red = 0;  // the aircraft's paint
    for (int y = 370; y < 470; ++y) {
        for (int x = 500; x < 860; ++x) {
            const auto c = complete.at(x, y);
            red += c[0] > c[1] + 60 && c[0] > c[2] + 60 ? 1 : 0;
        }
    }
    EXPECT_GE(red, 3000) << "the landed aircraft, below the card";
}

// Boot shows the game's title and its progress from the first frame on.
TEST(Screenshot, BootShowsTheTitleAndProgressFromItsFirstFrame) {
    const Picture first = screenshot("boot_first", "--at 0 --scene Boot");
    const Picture later = screenshot("boot_later", "--at 1.5 --scene Boot");
    if (first.rgb.empty() || later.rgb.empty()) return;
    EXPECT_GE(count_tone(first, {470, 160, 810, 220}, Tone::White), 1500) << "the title";
    EXPECT_LT(count_tone(first, {680, 320, 730, 500}, Tone::White), 50) << "the ring has not begun";
    EXPECT_GE(count_tone(later, {680, 320, 730, 500}, Tone::White), 800) << "half of it after half the wait";
}

// The splash and the main page as a player first meets them: the title and
// the splash's progress, the play control and the balances.
TEST(Screenshot, TheSplashAndTheMainPageShowTheirTitleAndControls) {
    const Picture splash = screenshot("splash", "--at 2 --scene Splash");
    const Picture menu = screenshot("main_page", "--at 1 --scene Menu");
    if (splash.rgb.empty() || menu.rgb.empty()) return;
    expect_looks(splash, {{"the title", {470, 155, 810, 225}, Tone::White, 1500},
                          {"the progress, a quarter round after two seconds", {640, 320, 730, 415}, Tone::White, 800},
                          {"no progress past half way", {555, 440, 600, 495}, Tone::White, 0}});
    expect_looks(menu, {{"the play button", {175, 322, 485, 394}, Tone::Gold, 8000},
                        {"the cash and life cash", {90, 40, 1100, 75}, Tone::White, 600},
                        {"the first flight offer", {860, 572, 1200, 640}, Tone::Green, 10000}});
}

// Each ad the game's flow shows, over the menu and over a level: a banner
// keeps the information beside it in view, and a full-screen ad comes alone
// (the pause's interstitial hides the rectangle and banner asked for with it;
// closed, they show with the pause card between them).
TEST(Screenshot, AdsCoverNoInformationAndComeOneAtATime) {
    const Region top_banner{0, 4, 1100, 74}, standard_banner{484, 4, 796, 46}, interstitial_header{262, 162, 1018, 326},
        rectangle{2, 472, 298, 563};
    const Json pause = Json::object({{"press", "object:HUD/GamePlay/PauseButton"}});
    struct Moment {
        const char* name;
        std::size_t keep;  // steps of the placement scenario
        Json then;
        std::vector<Look> looks;
    };
    const Moment moments[] = {
        {"menu_adaptive_banner", 7, Json::array({Json::object({{"frames", 1}})}),
         {{"the adaptive banner", top_banner, Tone::White, 60000},
          {"the balances below it", {90, 130, 1100, 165}, Tone::White, 600},
          {"the play button", {175, 322, 485, 394}, Tone::Gold, 8000}}},
        {"menu_interstitial", 10, Json::array({Json::object({{"frames", 1}})}),
         {{"the interstitial", interstitial_header, Tone::AdBlue, 80000},
          {"the banner under it", top_banner, Tone::White, 0},
          {"the play button under it", {175, 322, 485, 394}, Tone::Gold, 0}}},
        // The loading overlay's rectangle, asked for by the operation itself: no control of the menu calls it.
        {"menu_medium_rectangle", 16, Json::array({Json::object({{"frames", 1}})}),
         {{"the medium rectangle", rectangle, Tone::AdBlue, 20000},
          {"the adaptive banner", top_banner, Tone::White, 60000}}},
        {"level_banner", 32, Json::array({Json::object({{"wait", 2.0}})}),
         {{"the standard banner", standard_banner, Tone::White, 10000},
          {"the speed dial", {30, 35, 175, 185}, Tone::White, 1000},
          {"the ring count below the banner", {480, 60, 800, 96}, Tone::White, 300}}},
        {"pause_interstitial", 32, Json::array({Json::object({{"wait", 1.0}}), pause, Json::object({{"frames", 3}})}),
         {{"the interstitial", interstitial_header, Tone::AdBlue, 80000},
          {"no rectangle beside it", {2, 472, 298, 718}, Tone::AdBlue, 0},
          {"no pause card through it", kPauseResume, Tone::Gold, 0}}},
        {"pause_after_interstitial", 32,
         Json::array({Json::object({{"wait", 1.0}}), pause, Json::object({{"frames", 3}}),
                      Json::object({{"ads", {{"close", "admob.interstitial"}}}}), Json::object({{"frames", 3}})}),
         {{"PAUSED", kPauseTitle, Tone::White, 1500},
          {"RESUME", kPauseResume, Tone::Gold, 8000},
          {"the medium rectangle", rectangle, Tone::AdBlue, 20000},
          {"the adaptive banner", top_banner, Tone::White, 60000}}},
        {"level_rewarded_video", 56, Json::array({Json::object({{"frames", 1}})}),
         {{"the rewarded video", interstitial_header, Tone::AdBlue, 80000},
          {"no rectangle beside it", {2, 472, 298, 718}, Tone::AdBlue, 0}}},
        {"complete_with_ads", 57, Json::array({Json::object({{"wait", 3.0}})}),
         {{"MISSION COMPLETE below the banner", {400, 115, 880, 165}, Tone::Gold, 2500},
          {"the adaptive banner", top_banner, Tone::White, 60000},
          {"the medium rectangle", rectangle, Tone::AdBlue, 20000}}},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        const Picture p = scenario_screenshot(m.name, scenario_cut(m.name, "ads_placement_policy", m.keep, m.then));
        if (p.rgb.empty()) continue;
        expect_looks(p, m.looks);
    }
}

}  // namespace

namespace {

// The flight's story under the complete and the failed dialog: a chart at the
// bottom of the screen whose lines (the speed's gold among them) are drawn
// there, and only there: without the story only that region changes.
TEST(Screenshot, TheDialogsTellTheFlightsStory) {
    struct Dialog {
        const char* name;
        std::string scenario;
        double wait;
    };
    const Dialog dialogs[] = {
        {"complete", std::string(AEROVELT_TEST_DIR) + "/scenarios/generated/flight_level1.json", 3.0},
        {"failed", std::string(AEROVELT_TEST_DIR) + "/scenarios/level_flight_story.json", 4.0},
    };
    const Region chart{340, 598, 940, 708};
    const Region above{0, 0, 1280, 560};
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        Json doc = Json::parse(std::ifstream(d.scenario));
        doc["steps"].push_back({{"wait", d.wait}});
        const fs::path told = temp_path(std::string("story_") + d.name + ".json");
        std::ofstream(told) << doc.dump();
        doc["steps"].push_back({{"set", {{"object:FlightStory.FlightStory.enabled", false}, {"object:HUD/FlightChart.active", false}}}});
        const fs::path untold = temp_path(std::string("story_") + d.name + "_hidden.json");
        std::ofstream(untold) << doc.dump();
        std::string output;
        const Picture shown = screenshot(std::string("story_") + d.name, "--scenario " + told.string(), "", &output);
        EXPECT_NE(output.find(" 0 failed"), std::string::npos) << output;
        const Picture hidden = screenshot(std::string("story_") + d.name + "_hidden", "--scenario " + untold.string());
        fs::remove(told);
        fs::remove(untold);
        if (shown.rgb.empty() || hidden.rgb.empty()) continue;
        EXPECT_GE(count_tone(shown, chart, Tone::Gold), 300) << "the speed's line";
        EXPECT_GT(changed_share(shown, hidden, chart), 0.1);
        EXPECT_LT(changed_share(shown, hidden, above), 0.01);
    }
}

}  // namespace

namespace {

// A recorded flight played back and drawn from each of the replay's views:
// each is a rendered scene, and each shows it from elsewhere.
TEST(Screenshot, AReplayIsDrawnFromEachCamera) {
    const fs::path recording = temp_path("replay_level1.avr");
    const RunResult r = run(std::string("--scenario ") + AEROVELT_TEST_DIR + "/scenarios/generated/flight_level1.json --record " +
                            recording.string());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::vector<Picture> views;
    for (const char* camera : {"chase", "cockpit", "orbit"}) {
        SCOPED_TRACE(camera);
        std::string output;
        views.push_back(screenshot(std::string("replay_") + camera,
                                   "--replay " + recording.string() + " --at 60 --camera " + camera, "", &output));
        EXPECT_NE(output.find("scene Level1 after 59.9"), std::string::npos) << output;
        if (views.back().rgb.empty()) continue;
        EXPECT_GT(distinct_colours(views.back()), 256u);
        EXPECT_GT(brightness_spread(views.back()), 10.0);
    }
    fs::remove(recording);
    // Between the HUD's corners; much of it is even ground in every view, so
    // a tenth of it changed is already another view (one camera twice: none).
    const Region scene{300, 250, 980, 560};
    for (std::size_t a = 0; a < views.size(); ++a) {
        for (std::size_t b = a + 1; b < views.size(); ++b) {
            if (views[a].rgb.empty() || views[b].rgb.empty()) continue;
            EXPECT_GT(changed_share(views[a], views[b], scene), 0.1) << a << " and " << b;
        }
    }
}

}  // namespace
