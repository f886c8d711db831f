// Level selection in the menu: the entry gate and the timed level load, the
// highlight and price text, the start control, the typed objective, and the
// pre-selected level on return from a level.
#include <gtest/gtest.h>

#include "app/services.h"
#include "tests/support/recording_scenes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/front_end/Menu_Manager.h"
#include "game/front_end/sliderMgr.h"
#include "game/level_play/Game_Manager.h"
#include "game/sound/PlaySound.h"
#include "game/store/Store_Manager.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/label.h"

namespace {

using Names = std::vector<std::string>;

// Tests advance the world in fixed steps of this length, so every wait below comes to a whole
// number of frames.
constexpr float kFrame = 1.0f / 60.0f;
// Per-level lists in the menu are zero-based while levels count from 1, so level n sits in slot n
// - 1.
constexpr int kLevels = 9;

using test_support::RecordingScenes;

// The level-selection side of the menu scene, the selection panel on screen.
// `stored` runs on the preference store before the menu is created.
class LevelScene {
public:
    // Builds the scene in a fixed order: preferences, then the menu's references, then
    // `configure`, then the attach and one frame. `configure` runs last before the attach, so it
    // can replace any default wiring before the menu joins the world. `menu` is still null at that
    // point, so a callback has to use the reference it is given and not call choose() or
    // objective().
    explicit LevelScene(const std::function<void(av::Prefs&)>& stored = {},
                        const std::function<void(LevelScene&, Menu_Manager&)>& configure = {}) {
        world.set_scenes(&scenes);
        if (stored) stored(world.prefs());
        // The clip name "click" is what clicks() counts, so the two have to stay the same.
        auto& sound_player = world.create_object("SoundPlayer").add_component<PlaySound>();
        sound_player.buttonClickSound = av::AudioClip{"click", 1.0f};

        // The object stays detached while its fields are filled in, so the component does not join
        // the world with references missing.
        av::SceneObject& root = world.create_detached("Main_Menu");
        Menu_Manager& m = root.add_component<Menu_Manager>();
        m.menu = &object("menu");
        m.store_obj = &object("store", false);
        m.MyLoading = &object("my_loading", false);
        m.levelsDialogue = &object("levels");
        // Both faces of every button start active, which lets a test tell an untouched group from
        // one that a choice has updated. The objective labels start on inactive objects.
        for (int i = 0; i < kLevels; ++i) {
            const std::string n = std::to_string(i + 1);
            m.levels_buttons.emplace_back(&object("highlighted" + n));
            m.levels_disable_buttons.emplace_back(&object("plain" + n));
            m.mission.emplace_back(&object("objective" + n, false).add_component<av::Label>());
            m.all_objective_text.push_back("objective of level " + n);
        }
        for (int i = 0; i < 3; ++i) m.plane_images.emplace_back(&object("plane_image" + std::to_string(i)));
        m.missions_Text = &object("price").add_component<av::Label>();
        m.level_Number_Text = &object("number").add_component<av::Label>();
        m.start = &object("start");
        m.start_disable = &object("start_disable");
        m.locked_level1 = &object("lock1");
        m.locked_level2 = &object("lock2");
        m.loading = &object("loading", false);
        m.ad_life_dialogue = &object("life_cash", false);
        if (configure) configure(*this, m);
        world.attach(root);
        menu = &m;
        // The first frame runs inside the constructor, so tests see the menu after its start-up.
        step();
    }

    av::SceneObject& object(const std::string& name, bool active = true) {
        av::SceneObject& o = world.create_object(name);
        o.set_active(active);
        return o;
    }

    void step() { world.step(kFrame); }
    void run(float seconds) {
        // Adding one half rounds to the nearest frame count, since a plain cast could drop a frame
        // through float error. For example, 5.9 seconds gives 354 frames and 6.1 seconds gives
        // 366.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) step();
    }
    // Presses level `level`'s button: its operation by name, as the scene's button calls it.
    void choose(int level) {
        // The name is put together from the number, so level 7 looks up "level7_Button". A failed
        // ASSERT_NE leaves only this helper, and the calling test goes on.
        const av::MethodInfo* button = menu->class_info().find_method("level" + std::to_string(level) + "_Button");
        ASSERT_NE(button, nullptr) << "level " << level;
        EXPECT_EQ(button->call(*menu, av::Json::array()), "");
    }

    // Counts over the whole list of one-shots, so a test interested in one action compares the
    // count before and after it.
    int clicks() {
        int n = 0;
        for (const av::OneShot& shot : world.audio().one_shots()) n += shot.clip == "click";
        return n;
    }
    // `level` counts from 1; a 0 would turn into a huge index through the unsigned cast.
    av::Label& objective(int level) const { return *menu->mission[static_cast<std::size_t>(level - 1)]; }

    // Declared before `world`, which is given a pointer to it, so the recorder is destroyed after
    // the world.
    RecordingScenes scenes;
    av::app::StandaloneWorld world;
    Menu_Manager* menu = nullptr;
};

// Looks at the state in the hierarchy and not just the object's own flag. The reference has to be
// set, because it is dereferenced without a check.
bool shown(const av::Ref<av::SceneObject>& o) { return o->active_in_hierarchy(); }

// Returns a callback for LevelScene's `stored` parameter. The numbers are captured by value
// because the callback runs after this function has returned. Life cash is kept under
// "health_Index".
std::function<void(av::Prefs&)> progress(int level_played, int life_cash, int level_unlocked = 1) {
    return [=](av::Prefs& p) {
        p.set_int("level_played", level_played);
        p.set_int("health_Index", life_cash);
        p.set_int("level_Unlocked", level_unlocked);
    };
}

class MenuManagerLevelsTest : public ::testing::Test {
protected:
    // Some tests write static members, such as Game_Manager::isLevel_Continue, that outlive a
    // scene. Tests that loop over cases repeat this reset before each case.
    void SetUp() override { av::reset_shared_state(); }
    void TearDown() override { av::reset_shared_state(); }
};

// --- entry gate and loading ----------------------------------------------------------

TEST_F(MenuManagerLevelsTest, StartGatesOnlyTheNextLevelByItsShownPriceAndLoadsItSixSecondsLater) {
    struct Case {
        int level_played;
        int level;  // 0: start pressed before any level was chosen
        int life_cash;
        bool loads;
    };
    // The price counts only when the chosen level is level_played + 1. With level_played 2, level
    // 3 is refused at 19999 and loads at 20000. With level_played 3, level 7 is not the next one
    // and loads with no cash at all.
    const Case cases[] = {
        {0, 0, 9999, false},   {0, 0, 10000, true},   {0, 1, 9999, false},   {0, 1, 10000, true},
        {1, 2, 9999, false},   {2, 3, 19999, false},  {2, 3, 20000, true},   {5, 6, 49999, false},
        {6, 7, 60000, false},  {6, 7, 70000, true},   {7, 8, 89999, false},  {7, 8, 90000, true},
        {8, 9, 109999, false}, {8, 9, 110000, true},  {3, 7, 0, true},       {0, 5, 0, true},
    };
    for (const Case& c : cases) {
        // With nothing chosen, the menu is expected to treat level 1 as selected, so the expected
        // scene is "Level1".
        const int level = c.level == 0 ? 1 : c.level;
        SCOPED_TRACE("level_played " + std::to_string(c.level_played) + ", level " + std::to_string(c.level) +
                     ", life cash " + std::to_string(c.life_cash));
        av::reset_shared_state();
        LevelScene s(progress(c.level_played, c.life_cash));
        Menu_Manager& m = *s.menu;
        if (c.level != 0) s.choose(c.level);
        // Taken after the level was chosen, so that only the start press is measured. A refused
        // start has to click as well.
        const int clicks_before = s.clicks();

        m.load_level();
        EXPECT_EQ(s.clicks(), clicks_before + 1);
        EXPECT_EQ(shown(m.ad_life_dialogue), !c.loads);
        EXPECT_EQ(shown(m.loading), c.loads);
        EXPECT_EQ(s.world.prefs().get_int("health_Index"), c.life_cash);  // the gate deducts nothing
        // 5.9 seconds stops just short of the six-second delay and the next second passes it.
        // Comparing the whole list also catches a second load, or a late one after a refusal.
        s.run(5.9f);
        EXPECT_EQ(s.scenes.loads, Names{});
        s.run(1.0f);
        EXPECT_EQ(s.scenes.loads, c.loads ? Names{"Level" + std::to_string(level)} : Names{});
    }
}

TEST_F(MenuManagerLevelsTest, AScheduledLoadHappensEvenAfterLeavingThePanel) {
    // With level_played 0 the next level is 1, so level 2 is loaded without a price check.
    LevelScene s(progress(0, 30000));
    Menu_Manager& m = *s.menu;
    s.choose(2);
    m.load_level();
    m.levelToMenu();
    s.run(6.1f);
    EXPECT_EQ(s.scenes.loads, Names{"Level2"});
}

// --- highlight, price text and start control ------------------------------------------

TEST_F(MenuManagerLevelsTest, ChoosingALevelHighlightsItInItsGroupOnly) {
    LevelScene s;
    Menu_Manager& m = *s.menu;
    // Reads three neighbouring slots from a zero-based start. The groups are levels 1 to 3, 4 to 6
    // and 7 to 9, starting at slots 0, 3 and 6.
    auto faces = [&](int first_slot) {
        std::vector<int> out;  // 1: highlighted face only, 0: plain face only, 2: both (untouched)
        for (int slot = first_slot; slot < first_slot + 3; ++slot) {
            const bool high = shown(m.levels_buttons[static_cast<std::size_t>(slot)]);
            const bool plain = shown(m.levels_disable_buttons[static_cast<std::size_t>(slot)]);
            // -1 means neither face is on screen, which no expectation below accepts.
            out.push_back(high && plain ? 2 : high ? 1 : plain ? 0 : -1);
        }
        return out;
    };

    // Level 5 is slot 4, the middle of the second group, hence 0, 1, 0 there. The other groups
    // still show both faces, as the scene created them.
    s.choose(5);
    EXPECT_EQ(m.level_Number_Text->text, "5");
    EXPECT_EQ(faces(0), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(faces(3), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(faces(6), (std::vector<int>{2, 2, 2}));
    for (const auto& image : m.plane_images) EXPECT_TRUE(shown(image));  // only level 1 sets them

    s.choose(9);
    EXPECT_EQ(faces(3), (std::vector<int>{0, 1, 0}));  // another group keeps its last state
    EXPECT_EQ(faces(6), (std::vector<int>{0, 0, 1}));

    s.choose(1);
    EXPECT_EQ(faces(0), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(shown(m.plane_images[0]));
    EXPECT_FALSE(shown(m.plane_images[1]));
    EXPECT_FALSE(shown(m.plane_images[2]));
}

TEST_F(MenuManagerLevelsTest, PriceTextShowsOnlyForTheNextLevelToOpen) {
    // Indexed by level - 1. Levels 1 and 2 share the same price.
    const char* const prices[kLevels] = {"Level Price : 10000", "Level Price : 10000", "Level Price : 20000",
                                         "Level Price : 30000", "Level Price : 40000", "Level Price : 50000",
                                         "Level Price : 70000", "Level Price : 90000", "Level Price : 110000"};
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE(level);
        {
            av::reset_shared_state();
            LevelScene next(progress(level - 1, 0));
            // Life cash is 0 here, so the price has to appear even when the player cannot pay it.
            next.choose(level);
            EXPECT_EQ(next.menu->missions_Text->text, prices[level - 1]);
        }
        {
            av::reset_shared_state();
            // level_played now equals the level itself, so the next one to open is level + 1 and
            // this one has no price to show.
            LevelScene opened(progress(level, 0));
            // Old text is put in first, so the empty result shows that choosing clears the label
            // and does not merely leave it alone.
            opened.menu->missions_Text->text = "stale";
            opened.choose(level);
            EXPECT_EQ(opened.menu->missions_Text->text, "");
        }
    }
}

TEST_F(MenuManagerLevelsTest, StartControlFollowsTheUnlockLevel) {
    // Unchanged means the choice turns on neither control, so both stay hidden as the test set
    // them.
    enum Faces { Usable, Greyed, Unchanged };
    struct Case {
        int level_unlocked;
        int level;
        Faces faces;
    };
    // Level 2 is greyed at unlock level 1 and usable at 2. Levels 8 and 9 are usable even at
    // unlock level 1, and level 1 at unlock level 0 leaves both controls as they were.
    const Case cases[] = {{1, 1, Usable}, {0, 1, Unchanged}, {1, 2, Greyed}, {2, 2, Usable},  {6, 7, Greyed},
                          {7, 7, Usable}, {1, 8, Usable},    {1, 9, Usable}, {9, 4, Usable}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.level_unlocked) + ", level " + std::to_string(c.level));
        av::reset_shared_state();
        LevelScene s(progress(0, 0, c.level_unlocked));
        Menu_Manager& m = *s.menu;
        // Both are hidden first, so whatever is visible afterwards was turned on by the choice.
        m.start->set_active(false);
        m.start_disable->set_active(false);
        s.choose(c.level);
        EXPECT_EQ(shown(m.start), c.faces == Usable);
        EXPECT_EQ(shown(m.start_disable), c.faces == Greyed);
    }
}

TEST_F(MenuManagerLevelsTest, LockOverlaysHideWhenLevelThreeOrSixIsChosenUnlocked) {
    struct Case {
        int level_unlocked;
        int level;
        bool lock1_shown;
        bool lock2_shown;
    };
    // Choosing level 3 at unlock level 3 hides only the first overlay, and level 6 at 6 only the
    // second. One unlock level short leaves both, and so does choosing level 5, even with 9
    // unlocked.
    const Case cases[] = {{3, 3, false, true}, {2, 3, true, true}, {6, 6, true, false}, {5, 6, true, true},
                          {9, 5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.level_unlocked) + ", level " + std::to_string(c.level));
        av::reset_shared_state();
        LevelScene s(progress(0, 0, c.level_unlocked));
        Menu_Manager& m = *s.menu;
        m.locked_level1->set_active(true);  // creation hid them (unlocked above 1); show them again
        m.locked_level2->set_active(true);
        s.choose(c.level);
        EXPECT_EQ(shown(m.locked_level1), c.lock1_shown);
        EXPECT_EQ(shown(m.locked_level2), c.lock2_shown);
    }
}

// --- the typed objective -----------------------------------------------------------

TEST_F(MenuManagerLevelsTest, TheObjectiveIsTypedOneCharacterAtATimeWithLetterPauseBetween) {
    LevelScene s({}, [](LevelScene&, Menu_Manager& m) { m.all_objective_text[1] = "Café"; });
    Menu_Manager& m = *s.menu;
    // Text is left on another level's visible label, to check that a choice clears and disables
    // labels other than its own.
    s.objective(5).text = "left over";
    s.objective(5).object().set_active(true);

    s.choose(2);
    EXPECT_TRUE(s.objective(2).object().active_self());
    EXPECT_TRUE(s.objective(2).enabled());
    EXPECT_EQ(s.objective(5).text, "");
    EXPECT_FALSE(s.objective(5).enabled());
    EXPECT_TRUE(s.objective(5).object().active_self());  // disabled, not hidden

    // The first entry is taken before any frame has run, so "C" has to be typed by the choice
    // itself.
    std::vector<std::string> texts{s.objective(2).text};
    std::vector<double> times{s.world.time()};
    // 120 frames are two seconds, which has to cover the three remaining characters. Two
    // characters typed in one frame would show up as a missing entry in the list.
    for (int frame = 0; frame < 120; ++frame) {
        s.step();
        if (s.objective(2).text != texts.back()) {
            texts.push_back(s.objective(2).text);
            times.push_back(s.world.time());
        }
    }
    // "é" is two bytes in UTF-8 and is typed whole.
    EXPECT_EQ(texts, (std::vector<std::string>{"C", "Ca", "Caf", "Café"}));
    // Text can change only when a frame runs, so a pause may overshoot; three frames, or 0.05
    // seconds, are allowed. The 1e-4 below absorbs rounding.
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], m.letterPause - 1e-4);
        EXPECT_LE(times[i] - times[i - 1], m.letterPause + 3 * kFrame);
    }
}

TEST_F(MenuManagerLevelsTest, ChoosingAgainRestartsTheTypewriterOnTheNewLevel) {
    LevelScene s({}, [](LevelScene&, Menu_Manager& m) {
        m.all_objective_text[1] = "ABCDEFGH";
        m.all_objective_text[2] = "XYZ";
    });
    s.choose(2);
    s.run(0.5f);
    // The old text has to be partly typed, or the restart would have nothing to clear.
    ASSERT_GE(s.objective(2).text.size(), 2u);

    s.choose(3);
    EXPECT_EQ(s.objective(2).text, "");
    EXPECT_EQ(s.objective(3).text, "X");
    EXPECT_FALSE(s.objective(2).enabled());
    EXPECT_TRUE(s.objective(3).enabled());
    // Three seconds give a leftover run for level 2 time to show itself, by adding to its label or
    // mixing letters into level 3's.
    s.run(3.0f);
    EXPECT_EQ(s.objective(2).text, "");
    EXPECT_EQ(s.objective(3).text, "XYZ");
}

TEST_F(MenuManagerLevelsTest, CharactersDueWhileThePanelIsHiddenAreSkipped) {
    LevelScene s({}, [](LevelScene&, Menu_Manager& m) { m.all_objective_text[3] = "ABCDEFGH"; });
    Menu_Manager& m = *s.menu;
    s.choose(4);
    while (s.objective(4).text.size() < 2) s.step();
    // The loop stopped at the first frame with two characters, so the panel is hidden at "AB".
    m.levelsDialogue->set_active(false);
    s.run(0.5f);
    EXPECT_EQ(s.objective(4).text, "AB");
    m.levelsDialogue->set_active(true);
    s.run(3.0f);

    const std::string typed = s.objective(4).text;
    const std::string rest = typed.substr(2);
    EXPECT_EQ(typed.substr(0, 2), "AB");
    EXPECT_FALSE(rest.empty());
    // Fewer than the six remaining letters means some were lost during the gap and not typed late.
    EXPECT_LT(rest.size(), 6u);
    // `rest` has to be the tail of the string. If three letters were lost, it is "FGH", which
    // equals "CDEFGH" from position 3.
    EXPECT_EQ(std::string("CDEFGH").substr(6 - rest.size()), rest);  // the characters after the gap, in order
}

// --- return from a level ---------------------------------------------------------------

// The store's way on to level selection pre-selects a level by sending a level
// button's message to "Main_Menu"; the menu component receives it there.
TEST_F(MenuManagerLevelsTest, ReturnFromALevelOpensLevelSelectionWithTheReportedLevel) {
    struct Case {
        bool continue_from_level;
        int reported_level;
        bool level_selection;
        int selected;
    };
    // A reported level 4 is pre-selected, but a reported 7 falls back to level 1. Without the
    // continue flag the report is ignored and the main menu stays up.
    const Case cases[] = {{true, 4, true, 4}, {true, 7, true, 1}, {true, 1, true, 1}, {false, 4, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.continue_from_level ? "continue" : "fresh") + ", reported " +
                     std::to_string(c.reported_level));
        av::reset_shared_state();
        // Set after the reset and before the scene exists, because the menu acts on these values
        // during its start-up.
        Game_Manager::isLevel_Continue = c.continue_from_level;
        Game_Manager::current_Level_unlocked = c.reported_level;
        // Reported level 4 gives level_played 3, which makes level 4 the priced next level; 90000
        // covers its 30000, so the load at the end is not refused.
        LevelScene s(progress(c.reported_level - 1, 90000, c.reported_level),
                     [](LevelScene& scene, Menu_Manager& m) {
                         // The panel starts hidden and the loading display visible, the opposite
                         // of what a return from a level should give, so both have to be switched.
                         m.levelsDialogue->set_active(false);
                         m.MyLoading->set_active(true);
                         av::SceneObject& holder = scene.object("StoreManager");
                         auto& store = holder.add_component<Store_Manager>();
                         // The store works on the same panel objects as the menu, so what it shows
                         // or hides is what the expectations below read.
                         store.level = m.levelsDialogue;
                         store.store_dialogue = m.store_obj;
                         m.store_manager_ = &holder;
                     });
        Menu_Manager& m = *s.menu;

        EXPECT_FALSE(Game_Manager::isLevel_Continue);
        EXPECT_EQ(shown(m.levelsDialogue), c.level_selection);
        EXPECT_EQ(shown(m.menu), !c.level_selection);
        EXPECT_FALSE(shown(m.store_obj));
        EXPECT_EQ(shown(m.MyLoading), !c.level_selection);
        EXPECT_EQ(Menu_Manager::isPlay, !c.level_selection);
        EXPECT_EQ(m.level_Number_Text->text, std::to_string(c.selected));

        // Loading checks the selection itself and not just the number on the label.
        m.load_level();
        s.run(6.1f);
        EXPECT_EQ(s.scenes.loads, Names{"Level" + std::to_string(c.selected)});
    }
}

TEST_F(MenuManagerLevelsTest, StartLevelShowsTheLoadingDisplayOfSliderMgr) {
    // Declared before the scene because the callback fills it in while the scene is being
    // constructed.
    sliderMgr* slider = nullptr;
    LevelScene s({}, [&](LevelScene& scene, Menu_Manager&) {
        slider = &scene.object("SliderMgr").add_component<sliderMgr>();
        slider->loadingSlider = &scene.object("loading_slider", false);
        // Starts away from 1, so the final value cannot simply be the one it began with.
        sliderMgr::levelIndex = 5;
    });
    s.menu->startLevel();
    EXPECT_TRUE(shown(slider->loadingSlider));
    EXPECT_EQ(sliderMgr::levelIndex, 1);
}

}  // namespace
