// The main menu: first values of a new installation, the first frame, the
// back key with its two-second disarm, the panel transitions (a clip played
// backwards, the swap one second later), the sound and music switches, and
// the links, share, quit and loading controls.
#include <gtest/gtest.h>

#include "app/services.h"
#include "game/common/game_settings.h"
#include "tests/support/recording_scenes.h"

#include "tests/support/stored_prefs.h"

#include "tests/support/recording_ads.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/common/level_table.h"
#include "game/front_end/Menu_Manager.h"
#include "game/sound/MyAudioSettings.h"
#include "game/sound/PlaySound.h"
#include "game/store/Store_Manager.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"
#include "platform/scenes/settings.h"
#include "platform/ui/label.h"

namespace {

using Calls = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;
// Reversed playback starts at this length, so the time a clip reports right after a control also
// shows where it began.
constexpr float kClipLength = 2.0f;  // longer than any wait below, so a reversed clip is still running

using test_support::RecordingAds;

using test_support::RecordingScenes;

using test_support::MemoryFile;
using test_support::StoredPrefs;

// The menu scene as it is laid out before the first frame, with a facade, the
// sound settings and a sound player. The menu component is created by attach,
// after its fields are set.
class MenuScene {
public:
    // The configure callback runs when the scene is laid out but the menu is not yet attached.
    // Preferences, settings or fields changed there are therefore in place when the menu reads
    // them on creation.
    explicit MenuScene(const std::function<void(MenuScene&, Menu_Manager&)>& configure = {}) {
        // The preferences write to an in-memory file owned by the scene, so a test can count the
        // writes and see what reached storage apart from what the preferences hold.
        world.set_prefs(std::make_unique<av::Prefs>(std::make_unique<MemoryFile>(stored)));
        world.set_scenes(&scenes);
        // Ad requests end up in `ads` by name and in the order they were made.
        world.create_object("Ads").add_component<RecordingAds>(ads);
        world.create_object("AudioSettings").add_component<MyAudioSettings>();
        sound_player = &world.create_object("SoundPlayer").add_component<PlaySound>();
        sound_player->buttonClickSound = av::AudioClip{"click", 1.0f};

        av::SceneObject& root = world.create_detached("Main_Menu");
        Menu_Manager& m = root.add_component<Menu_Manager>();
        m.menu = &panel("menu", "menu_anim", true);
        // The store starts visible together with the menu, so the first frame has something to
        // hide.
        m.store_obj = &panel("store", "store_anim", true);
        m.quitDialogue = &panel("quit", "quit_anim", false);
        m.levelsDialogue = &panel("levels", "levels_anim", false);
        // The clip is looked up by its exact name, which includes the space and the 1.
        m.settingDialogue = &panel("settings", "setting_anim 1", false);
        m.More_obj = &object("more");
        m.inapp_cash_dialogue = &object("cash_offer", false);
        m.ad_life_dialogue = &object("life_cash", false);
        m.MyLoading = &object("my_loading", false);
        m.bg_Menu_Sprite = &object("bg_menu");
        m.bg_Store_Sprite = &object("bg_store", false);
        // Both faces of each switch start visible, so a test can tell a face that was hidden from
        // one that was left alone.
        m.soundOn = &object("sound_on");
        m.soundOff = &object("sound_off");
        m.musicOn = &object("music_on");
        m.musicOff = &object("music_off");
        if (configure) configure(*this, m);
        // Attaching creates the menu for real, so fields set later than this are missed by
        // whatever it does on creation.
        world.attach(root);
        menu = &m;
    }

    av::SceneObject& object(const std::string& name, bool active = true, av::SceneObject* parent = nullptr) {
        av::SceneObject& o = world.create_object(name, parent);
        o.set_active(active);
        return o;
    }

    // A panel whose animation player holds its opening clip.
    av::SceneObject& panel(const std::string& name, const std::string& clip_name, bool active) {
        av::SceneObject& o = object(name);
        av::AnimationClip clip;
        clip.name = clip_name;
        clip.length = kClipLength;
        o.add_component<av::AnimationPlayer>().add_clip(clip);
        o.set_active(active);
        return o;
    }

    // Clearing the events after the step makes a back press last exactly one frame.
    void step() {
        world.step(kFrame);
        world.input().clear_frame_events();
    }
    void press_back() {
        world.input().set_back_pressed(true);
        step();
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame: 0.9 s is 54 steps and 1.1 s is 66. Plain
        // truncation could lose a step when the division comes out slightly low.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) step();
    }
    // Past the first frame, with the first frame's ad requests forgotten.
    Menu_Manager& started() {
        step();
        // Tests that use this see just the ad requests their own actions cause.
        ads.clear();
        return *menu;
    }

    // Counts one-shots of the clip named "click" set up above. Tests compare the count before and
    // after an action.
    int clicks() {
        int n = 0;
        for (const av::OneShot& shot : world.audio().one_shots()) n += shot.clip == "click";
        return n;
    }

    // The world uses the storage, the ad list and the scene recorder, so they are declared before
    // it: members are destroyed in reverse order, and the world goes first.
    StoredPrefs stored;
    Calls ads;
    RecordingScenes scenes;
    av::app::StandaloneWorld world;
    PlaySound* sound_player = nullptr;
    Menu_Manager* menu = nullptr;
};

// Returns a reference to the live clip, so a test sees a speed that the menu changes later.
av::AnimationClip& clip(const av::Ref<av::SceneObject>& panel, std::string_view name) {
    return panel->get_component<av::AnimationPlayer>()->clip(name);
}

// Takes the parents into account: an object whose own flag is on but whose parent is hidden does
// not count as shown.
bool shown(const av::Ref<av::SceneObject>& o) { return o->active_in_hierarchy(); }

class MenuManagerDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { av::reset_shared_state(); }
    void TearDown() override { av::reset_shared_state(); }
};

// --- creation and first frame ---------------------------------------------------

TEST_F(MenuManagerDialogsTest, CreationSeedsOnlyMissingKeysAndReadsTheUnlockLevel) {
    struct Case {
        const char* name;
        // Fills the preferences before the menu is attached, as an earlier run of the game would
        // have left them.
        std::function<void(av::Prefs&)> stored;
        bool unlock_all;
        std::string ad_status;
        int level_unlocked;
        int level_played;
        bool locks_shown;
    };
    // Stored values win over the first values, with one exception: unlocking all levels replaces
    // the stored 3 with the table's level count. The locks are shown while the unlocked level is 1
    // and hidden at 4 or at the full count.
    const Case cases[] = {
        {"fresh install", [](av::Prefs&) {}, false, "true", 1, 0, true},
        {"stored values stay",
         [](av::Prefs& p) {
             p.set_string("AdStatus", "false");
             p.set_int("level_Unlocked", 4);
             p.set_int("level_played", 5);
         },
         false, "false", 4, 5, false},
        {"unlock all over a stored level", [](av::Prefs& p) { p.set_int("level_Unlocked", 3); }, true, "true",
         game::levels().count(), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A bare world is enough here. It also shows that creation copes with a menu whose panels
        // are not set.
        av::app::StandaloneWorld w;
        c.stored(w.prefs());
        av::SceneObject& lock1 = w.create_object("lock1");
        av::SceneObject& lock2 = w.create_object("lock2");
        av::SceneObject& root = w.create_detached("Main_Menu");
        Menu_Manager& m = root.add_component<Menu_Manager>();
        m.unlock_All_levels = c.unlock_all;
        m.locked_level1 = &lock1;
        m.locked_level2 = &lock2;
        m.level_Number_Text = &w.create_object("number").add_component<av::Label>();
        // No frame follows, so everything checked below is the work of creation alone.
        w.attach(root);

        const av::Prefs& p = w.prefs();
        EXPECT_EQ(p.get_string("AdStatus"), c.ad_status);
        EXPECT_EQ(p.get_int("level_Unlocked"), c.level_unlocked);
        EXPECT_EQ(p.get_int("level_played"), c.level_played);
        // The menu does not seed the two sound keys; they stay missing until a switch stores them.
        EXPECT_FALSE(p.has_key("SFX"));
        EXPECT_FALSE(p.has_key("BackgroundSound"));
        // The number reads 1 in all three cases, even with four levels unlocked, so it does not
        // follow the stored level.
        EXPECT_EQ(m.level_Number_Text->text, "1");
        EXPECT_EQ(lock1.active_self(), c.locks_shown);
        EXPECT_EQ(lock2.active_self(), c.locks_shown);
    }
}

TEST_F(MenuManagerDialogsTest, FirstFrameSwapsToTheAdaptiveBannerAndOpensTheMainMenu) {
    MenuScene s;
    s.world.set_time_scale(0.0f);  // as a paused level left it
    s.step();
    const Menu_Manager& m = *s.menu;
    // The comparison includes the order: both old banners are hidden before the adaptive one is
    // asked for.
    EXPECT_EQ(s.ads, (Calls{"hideBanner", "hideBigBanner", "showAdaptiveBanner"}));
    // Without this, a pause in a level would carry over and hold up the menu's timed transitions.
    EXPECT_EQ(s.world.time_scale(), 1.0f);
    EXPECT_TRUE(shown(m.menu));
    // The store and the More panel were visible in the scene as laid out, so the first frame must
    // have closed them.
    EXPECT_FALSE(shown(m.store_obj));
    EXPECT_FALSE(shown(m.More_obj));
    EXPECT_TRUE(Menu_Manager::isPlay);
}

TEST_F(MenuManagerDialogsTest, FirstFrameAsksForNoAdsUnlessAdStatusIsExactlyTrue) {
    // The comparison is case-sensitive, so "True" turns ads off just as "false" does.
    MenuScene s([](MenuScene& scene, Menu_Manager&) { scene.world.prefs().set_string("AdStatus", "True"); });
    s.step();
    EXPECT_EQ(s.ads, Calls{});
}

TEST_F(MenuManagerDialogsTest, FirstFrameShowsTheSwitchFacesOfTheStoredSettings) {
    struct Case {
        int setting;
        bool on_shown;
        bool off_shown;
    };
    // 7 is neither on nor off: the faces stay as the scene has them (both shown here).
    for (const Case c : {Case{1, true, false}, Case{0, false, true}, Case{7, true, true}}) {
        SCOPED_TRACE(c.setting);
        // Has to come before the scene is built, because the settings are static and the value of
        // the previous case would still be there.
        av::reset_shared_state();
        MenuScene s([&](MenuScene&, Menu_Manager&) {
            // Set inside configure, after the audio settings component was added, so nothing that
            // component does when it is added can replace the value before the menu's first frame.
            MyAudioSettings::background = c.setting;
            MyAudioSettings::soundEffects = c.setting;
        });
        s.step();
        const Menu_Manager& m = *s.menu;
        EXPECT_EQ(m.musicOn->active_self(), c.on_shown);
        EXPECT_EQ(m.musicOff->active_self(), c.off_shown);
        EXPECT_EQ(m.soundOn->active_self(), c.on_shown);
        EXPECT_EQ(m.soundOff->active_self(), c.off_shown);
    }
}

// --- the back key -----------------------------------------------------------------

TEST_F(MenuManagerDialogsTest, BackKeyOnTheMainMenuClosesTheLifeCashDialogAndOpensTheQuitDialogASecondLater) {
    MenuScene s;
    Menu_Manager& m = s.started();
    m.ad_life_dialogue->set_active(true);

    // The press only starts the change: the life-cash dialog closes at once, the menu's clip runs
    // backwards, and the panels swap one second later.
    s.press_back();
    EXPECT_FALSE(shown(m.ad_life_dialogue));
    const av::AnimationClip& menu_clip = clip(m.menu, "menu_anim");
    EXPECT_EQ(menu_clip.speed, -1.0f);
    EXPECT_TRUE(menu_clip.is_playing());

    // 0.9 s and then 1.1 s after the press bracket that one second.
    s.run(0.9f);
    EXPECT_FALSE(shown(m.quitDialogue));
    EXPECT_TRUE(shown(m.menu));
    s.run(0.2f);
    EXPECT_TRUE(shown(m.quitDialogue));
    EXPECT_FALSE(shown(m.menu));
    // The speed has to return to 1 after the swap, or the panel would play its opening clip
    // backwards the next time.
    EXPECT_EQ(clip(m.menu, "menu_anim").speed, 1.0f);

    // The quit dialog is up: the next armed press closes it, and the menu returns a second later.
    s.run(1.0f);
    s.press_back();
    EXPECT_EQ(clip(m.quitDialogue, "quit_anim").speed, -1.0f);
    s.run(1.1f);
    EXPECT_FALSE(shown(m.quitDialogue));
    EXPECT_TRUE(shown(m.menu));
    EXPECT_EQ(clip(m.quitDialogue, "quit_anim").speed, 1.0f);

    // That press cleared isEscape: the next one opens the quit dialog again.
    s.run(1.0f);
    s.press_back();
    s.run(1.1f);
    EXPECT_TRUE(shown(m.quitDialogue));
}

TEST_F(MenuManagerDialogsTest, BackKeyWithTheMorePanelOpenClosesOnlyThatPanel) {
    MenuScene s;
    Menu_Manager& m = s.started();
    // The More panel lies over the menu, so the press must be used up by it and not reach the quit
    // dialog.
    m.OnClick_More();

    s.press_back();
    EXPECT_FALSE(shown(m.More_obj));
    EXPECT_FALSE(clip(m.menu, "menu_anim").is_playing());
    // Long enough for a swap to have happened if the press had also started one.
    s.run(1.5f);
    EXPECT_FALSE(shown(m.quitDialogue));
    EXPECT_TRUE(shown(m.menu));

    // 1.5 + 0.6 = 2.1 s after the press, so the key works again and, with the panel gone, reaches
    // the menu.
    s.run(0.6f);
    s.press_back();
    s.run(1.1f);
    EXPECT_TRUE(shown(m.quitDialogue));
}

// One press in each of the other panel states; a swap, where there is one, comes a second later.
TEST_F(MenuManagerDialogsTest, BackKeyActsOnTheFrontPanel) {
    using Check = std::function<void(Menu_Manager&)>;
    // The entries refer to panels by pointer to member, since each case builds a new scene and the
    // panels do not exist while the table is written. at_once runs right after the press, later
    // runs 1.1 s on.
    struct Case {
        const char* name;
        Check arrange;
        av::Ref<av::SceneObject> Menu_Manager::*clip_panel;  // null: no clip runs
        const char* clip_name;
        Check at_once;
        Check later;
    };
    const Check nothing = [](Menu_Manager&) {};
    const Case cases[] = {
        {"level selection goes back to the store",
         [](Menu_Manager& m) {
             m.menu->set_active(false);
             m.levelsDialogue->set_active(true);
             m.ad_life_dialogue->set_active(true);
         },
         &Menu_Manager::levelsDialogue, "levels_anim", [](Menu_Manager& m) { EXPECT_FALSE(shown(m.ad_life_dialogue)); },
         [](Menu_Manager& m) {
             EXPECT_FALSE(shown(m.levelsDialogue));
             EXPECT_TRUE(shown(m.store_obj));
             EXPECT_FALSE(shown(m.menu));
         }},
        {"store goes back to the main menu",
         [](Menu_Manager& m) {
             m.menu->set_active(false);
             m.store_obj->set_active(true);
             m.ad_life_dialogue->set_active(true);
         },
         &Menu_Manager::store_obj, "store_anim", [](Menu_Manager& m) { EXPECT_FALSE(shown(m.ad_life_dialogue)); },
         [](Menu_Manager& m) {
             EXPECT_FALSE(shown(m.store_obj));
             EXPECT_TRUE(shown(m.menu));
         }},
        {"settings go back to the main menu",
         [](Menu_Manager& m) {
             m.menu->set_active(false);
             m.settingDialogue->set_active(true);
         },
         &Menu_Manager::settingDialogue, "setting_anim 1", nothing,
         [](Menu_Manager& m) {
             EXPECT_FALSE(shown(m.settingDialogue));
             EXPECT_TRUE(shown(m.menu));
         }},
        {"a menu flagged active under a hidden parent is not on screen",
         [](Menu_Manager& m) {
             // The menu's own flag stays true here. A check of that flag alone would take the menu
             // for the front panel and lead to the quit dialog instead of closing the settings.
             av::SceneObject& hidden_canvas = m.world().create_object("hidden_canvas");
             m.menu->set_parent(&hidden_canvas);
             hidden_canvas.set_active(false);
             m.settingDialogue->set_active(true);
         },
         &Menu_Manager::settingDialogue, "setting_anim 1", nothing,
         [](Menu_Manager& m) {
             EXPECT_FALSE(shown(m.settingDialogue));
             EXPECT_FALSE(shown(m.quitDialogue));
         }},
        {"the cash offer over the store closes alone",
         [](Menu_Manager& m) {
             m.menu->set_active(false);
             m.store_obj->set_active(true);
             m.inapp_cash_dialogue->set_active(true);
         },
         nullptr, "", [](Menu_Manager& m) { EXPECT_FALSE(shown(m.inapp_cash_dialogue)); },
         [](Menu_Manager& m) {
             EXPECT_TRUE(shown(m.store_obj));
             EXPECT_FALSE(shown(m.menu));
         }},
        {"the cash offer over the main menu closes alone",
         [](Menu_Manager& m) { m.inapp_cash_dialogue->set_active(true); }, nullptr, "",
         [](Menu_Manager& m) { EXPECT_FALSE(shown(m.inapp_cash_dialogue)); },
         [](Menu_Manager& m) {
             EXPECT_TRUE(shown(m.menu));
             EXPECT_FALSE(shown(m.quitDialogue));
         }},
        {"no panel on screen: nothing happens", [](Menu_Manager& m) { m.menu->set_active(false); }, nullptr, "",
         nothing,
         [](Menu_Manager& m) {
             EXPECT_FALSE(shown(m.menu));
             EXPECT_FALSE(shown(m.store_obj));
             EXPECT_FALSE(shown(m.quitDialogue));
         }},
    };
    const av::Ref<av::SceneObject> Menu_Manager::*panels[] = {&Menu_Manager::menu, &Menu_Manager::store_obj,
                                                              &Menu_Manager::levelsDialogue,
                                                              &Menu_Manager::settingDialogue, &Menu_Manager::quitDialogue};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene alone would not do, since static members outlive it.
        av::reset_shared_state();
        MenuScene s;
        Menu_Manager& m = s.started();
        c.arrange(m);

        s.press_back();
        for (auto panel : panels) {
            const av::AnimationPlayer& player = *(m.*panel)->get_component<av::AnimationPlayer>();
            // Checks all five panels, so a clip started on the wrong one is caught. With a null
            // clip_panel the right side is false for each of them, meaning that no clip may run.
            EXPECT_EQ(player.is_playing(), panel == c.clip_panel) << player.clips().front().name;
        }
        if (c.clip_panel) {
            EXPECT_EQ(clip(m.*c.clip_panel, c.clip_name).speed, -1.0f);
        }
        c.at_once(m);
        s.run(1.1f);
        c.later(m);
        // After the swap the closed panel's clip is ready to play forwards again.
        if (c.clip_panel) {
            EXPECT_EQ(clip(m.*c.clip_panel, c.clip_name).speed, 1.0f);
        }
    }
}

TEST_F(MenuManagerDialogsTest, BackKeyIsIgnoredForTwoSecondsAfterAPressAndAfterPlay) {
    MenuScene s;
    Menu_Manager& m = s.started();
    // setting() swaps the panels within the call, so the press below finds the settings in front
    // without any wait.
    m.setting();
    s.press_back();  // the settings close; the main menu returns after 1 s
    s.run(1.5f);
    ASSERT_TRUE(shown(m.menu));

    s.press_back();  // 1.5 s after the last press: dropped
    s.run(1.1f);
    EXPECT_FALSE(shown(m.quitDialogue));

    // The dropped press was 1.1 s ago, yet this one acts. So a dropped press does not restart the
    // two seconds; they run from the last press that was accepted.
    s.press_back();  // 2.6 s after it: acts
    s.run(1.1f);
    EXPECT_TRUE(shown(m.quitDialogue));

    // Play disarms the key as well.
    s.run(2.0f);
    m.noButton();
    s.run(1.1f);
    ASSERT_TRUE(shown(m.menu));
    m.play();
    s.run(1.1f);
    ASSERT_TRUE(shown(m.store_obj));
    // 1.1 s after Play, so the press is dropped and the store stays.
    s.press_back();
    s.run(1.1f);
    EXPECT_TRUE(shown(m.store_obj));
    s.run(1.0f);
    // About 3.2 s after Play, past its two seconds; now the store closes.
    s.press_back();
    s.run(1.1f);
    EXPECT_TRUE(shown(m.menu));
}

// The back key leaves the store as it is; the storeToMenu control switches the
// background back and falls back to an owned aircraft.
TEST_F(MenuManagerDialogsTest, LeavingTheStoreByBackKeyKeepsItsStateUnlikeTheStoreToMenuControl) {
    for (const bool by_control : {false, true}) {
        SCOPED_TRACE(by_control ? "storeToMenu" : "back key");
        av::reset_shared_state();
        // Filled in by the callback below, which runs inside the scene's constructor, so the
        // pointer is valid from the next statement on.
        Store_Manager* store = nullptr;
        MenuScene s([&](MenuScene& scene, Menu_Manager& m) {
            av::SceneObject& holder = scene.object("StoreManager");
            store = &holder.add_component<Store_Manager>();
            // The store manager gets its four aircraft before the menu is attached. Their indexes
            // run from 0, and plane2_click selects index 2.
            for (int i = 0; i < 4; ++i) store->players.emplace_back(&scene.object("plane" + std::to_string(i)));
            m.store_manager_ = &holder;
        });
        Menu_Manager& m = s.started();
        m.store_View();
        // Set to true so that the two ways can be told apart: storeToMenu clears the flag and the
        // back key leaves it.
        Menu_Manager::isPlay = true;  // as an earlier Play left it
        store->plane2_click();        // an aircraft not owned
        s.run(1.1f);
        ASSERT_TRUE(shown(m.store_obj));
        ASSERT_TRUE(shown(m.bg_Store_Sprite));

        if (by_control) {
            m.storeToMenu();
        } else {
            s.press_back();
        }
        s.run(1.1f);
        EXPECT_TRUE(shown(m.menu));
        // By control the menu background returns, the selection falls back to aircraft 0 and
        // isPlay is cleared. By back key the store background, aircraft 2 and isPlay all stay.
        EXPECT_EQ(shown(m.bg_Store_Sprite), !by_control);
        EXPECT_EQ(shown(m.bg_Menu_Sprite), by_control);
        EXPECT_EQ(Store_Manager::plane_number, by_control ? 0 : 2);
        EXPECT_EQ(Menu_Manager::isPlay, !by_control);
    }
}

// --- controls and their transitions ------------------------------------------------

TEST_F(MenuManagerDialogsTest, PanelControlsPlayTheClosingClipBackwardsAndSwapOneSecondLater) {
    using Panel = av::Ref<av::SceneObject> Menu_Manager::*;
    // Each row gives a control, the panel that has to close with its clip, and the panel that has
    // to appear. The controls are member function pointers, so one loop can run them all.
    struct Case {
        const char* name;
        void (Menu_Manager::*control)();
        Panel closing;
        const char* clip_name;
        Panel opening;
    };
    const Case cases[] = {
        {"play", &Menu_Manager::play, &Menu_Manager::menu, "menu_anim", &Menu_Manager::store_obj},
        {"store_View", &Menu_Manager::store_View, &Menu_Manager::menu, "menu_anim", &Menu_Manager::store_obj},
        {"storeToMenu", &Menu_Manager::storeToMenu, &Menu_Manager::store_obj, "store_anim", &Menu_Manager::menu},
        {"levelToMenu", &Menu_Manager::levelToMenu, &Menu_Manager::levelsDialogue, "levels_anim",
         &Menu_Manager::store_obj},
        {"backToMenu", &Menu_Manager::backToMenu, &Menu_Manager::settingDialogue, "setting_anim 1",
         &Menu_Manager::menu},
        {"noButton", &Menu_Manager::noButton, &Menu_Manager::quitDialogue, "quit_anim", &Menu_Manager::menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        av::reset_shared_state();
        MenuScene s;
        Menu_Manager& m = s.started();
        // The menu is hidden first and the closing panel shown second. For play and store_View
        // these are the same panel, and the other order would leave it hidden. The opening panel
        // is hidden in either case.
        m.menu->set_active(false);
        (m.*c.closing)->set_active(true);
        const int clicks_before = s.clicks();

        (m.*c.control)();
        const av::AnimationClip& reversed = clip(m.*c.closing, c.clip_name);
        EXPECT_EQ(reversed.speed, -1.0f);
        // Reversal starts at the clip's end; at time 0 and speed -1 the clip would have nothing to
        // play.
        EXPECT_EQ(reversed.time(), kClipLength);
        EXPECT_TRUE(reversed.is_playing());
        // One click sound per control, played at once and not with the later swap.
        EXPECT_EQ(s.clicks(), clicks_before + 1);

        // After 0.9 s the old panel is still up, and after 1.1 s the new one has replaced it,
        // which brackets the one-second delay.
        s.run(0.9f);
        EXPECT_TRUE(shown(m.*c.closing));
        EXPECT_FALSE(shown(m.*c.opening));
        s.run(0.2f);
        EXPECT_FALSE(shown(m.*c.closing));
        EXPECT_TRUE(shown(m.*c.opening));
        EXPECT_EQ(clip(m.*c.closing, c.clip_name).speed, 1.0f);
    }
}

// Both controls lead from the menu to the store. play sets isPlay, asks for an interstitial and
// keeps the menu background, while store_View does none of the first two and changes the
// background.
TEST_F(MenuManagerDialogsTest, PlayAndStoreViewDifferInIsPlayTheInterstitialAndTheBackground) {
    MenuScene s;
    Menu_Manager& m = s.started();
    m.play();
    EXPECT_TRUE(Menu_Manager::isPlay);
    EXPECT_EQ(s.ads, Calls{"ShowInterstitail"});
    EXPECT_TRUE(shown(m.bg_Menu_Sprite));
    EXPECT_FALSE(shown(m.bg_Store_Sprite));

    s.run(1.1f);
    // Clears isPlay, so the check after store_View can show that store_View does not set it.
    m.storeToMenu();
    EXPECT_FALSE(Menu_Manager::isPlay);
    s.run(1.1f);
    // Drops the interstitial recorded for play, so that the empty list below speaks for
    // store_View.
    s.ads.clear();
    m.store_View();
    EXPECT_FALSE(Menu_Manager::isPlay);
    EXPECT_EQ(s.ads, Calls{});
    EXPECT_TRUE(shown(m.bg_Store_Sprite));
    EXPECT_FALSE(shown(m.bg_Menu_Sprite));

    s.run(1.1f);
    m.storeToMenu();
    s.run(1.1f);
    // Changed while the menu is running: play has to read the status at the time of the call and
    // not a copy from creation.
    s.world.prefs().set_string("AdStatus", "false");
    m.play();
    EXPECT_EQ(s.ads, Calls{});
}

// No frame runs between a call and its checks, so each swap must happen inside the call itself.
TEST_F(MenuManagerDialogsTest, ImmediateControlsSwapPanelsAtOnce) {
    MenuScene s;
    Menu_Manager& m = s.started();
    m.setting();
    EXPECT_FALSE(shown(m.menu));
    EXPECT_TRUE(shown(m.settingDialogue));

    // The first frame hid the store, so it is shown again to give select_level_dialogue something
    // to close.
    m.store_obj->set_active(true);
    m.select_level_dialogue();
    EXPECT_FALSE(shown(m.store_obj));
    EXPECT_TRUE(shown(m.levelsDialogue));

    m.OnClick_More();
    EXPECT_TRUE(shown(m.More_obj));
    m.Cancel_more();
    EXPECT_FALSE(shown(m.More_obj));

    av::SceneObject& canvas = s.object("Canvas");
    // The object starts hidden and is named by its path, parent first, so the lookup must also
    // find inactive objects.
    av::SceneObject& policy = s.object("Privacy", false, &canvas);
    m.PrivacyTrue("Canvas/Privacy");
    EXPECT_TRUE(policy.active_self());
    m.PrivacyBack("Canvas/Privacy");
    EXPECT_FALSE(policy.active_self());
}

TEST_F(MenuManagerDialogsTest, SoundAndMusicSwitchesStoreFlushAndApplyTheSetting) {
    using Sources = std::vector<av::Ref<av::AudioSource>> PlaySound::*;
    // A switch stops and starts the audio sources of its governed groups and must leave the other
    // group playing. The static setting is held by pointer, since both switches keep theirs as an
    // int of 1 or 0.
    struct Case {
        const char* name;
        void (Menu_Manager::*control)(bool);
        av::Ref<av::SceneObject> Menu_Manager::*on_face;
        av::Ref<av::SceneObject> Menu_Manager::*off_face;
        const char* key;
        int* setting;
        std::vector<Sources> governed;
        Sources untouched;
    };
    const Case cases[] = {
        {"sound", &Menu_Manager::MenuSound_click, &Menu_Manager::soundOn, &Menu_Manager::soundOff, "SFX",
         &MyAudioSettings::soundEffects, {&PlaySound::PlaneAudioSources, &PlaySound::FlyAudioSources},
         &PlaySound::awakeAudioSources},
        {"music", &Menu_Manager::MenuMusic_click, &Menu_Manager::musicOn, &Menu_Manager::musicOff, "BackgroundSound",
         &MyAudioSettings::background, {&PlaySound::awakeAudioSources}, &PlaySound::FlyAudioSources},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        av::reset_shared_state();
        MenuScene s;
        Menu_Manager& m = s.started();
        // Makes a source that is already playing, so that switching off has something to stop. No
        // frame runs after this, so its one-second clip cannot end by itself.
        auto playing_source = [&](const std::string& name) {
            auto& source = s.world.create_object(name).add_component<av::AudioSource>();
            source.set_clip(av::AudioClip{name, 1.0f});
            source.play();
            return av::Ref<av::AudioSource>(&source);
        };
        for (Sources group : c.governed) (s.sound_player->*group).push_back(playing_source("governed"));
        (s.sound_player->*c.untouched).push_back(playing_source("untouched"));

        // The second true repeats the current state. It must still write to storage and leave the
        // sources playing.
        for (const bool status : {false, true, true}) {
            SCOPED_TRACE(status);
            const int writes_before = s.stored.writes;
            (m.*c.control)(status);
            EXPECT_EQ(shown(m.*c.on_face), status);
            EXPECT_EQ(shown(m.*c.off_face), !status);
            EXPECT_EQ(*c.setting, status ? 1 : 0);
            // Exactly one write per call, with no frame in between: the setting is flushed at once
            // and is not lost if the game ends right after.
            EXPECT_EQ(s.stored.writes, writes_before + 1);
            // Reads the storage behind the preferences, which shows that the flushed value is the
            // new one.
            EXPECT_EQ(s.stored.entries.at(c.key), av::PrefValue(status ? 1 : 0));
            for (Sources group : c.governed) {
                for (const auto& source : s.sound_player->*group) EXPECT_EQ(source->is_playing(), status);
            }
            // Catches a switch that stops all sources instead of its own groups.
            for (const auto& source : s.sound_player->*c.untouched) EXPECT_TRUE(source->is_playing());
        }
    }
}

TEST_F(MenuManagerDialogsTest, FaceOnlySwitchesFlipTheirFacesAndLeaveTheSettings) {
    MenuScene s;
    Menu_Manager& m = s.started();
    // sound() and music() take no argument. They flip whichever face is showing, so two calls to
    // sound() return to the start.
    m.sound();
    EXPECT_FALSE(shown(m.soundOn));
    EXPECT_TRUE(shown(m.soundOff));
    m.sound();
    EXPECT_TRUE(shown(m.soundOn));
    EXPECT_FALSE(shown(m.soundOff));
    m.music();
    EXPECT_FALSE(shown(m.musicOn));
    EXPECT_TRUE(shown(m.musicOff));
    // The stored values and the static settings stay as they were, so these controls change what
    // is drawn and not what is heard.
    EXPECT_EQ(MyAudioSettings::soundEffects, 1);
    EXPECT_EQ(MyAudioSettings::background, 1);
    EXPECT_FALSE(s.world.prefs().has_key("SFX"));
    EXPECT_FALSE(s.world.prefs().has_key("BackgroundSound"));
}

TEST_F(MenuManagerDialogsTest, LinksAndShareAreBuiltFromTheSettings) {
    game::GameSettings& settings = game::game_settings();
    // A copy, not a reference: the settings are shared by the whole process, and the last line of
    // the test needs the old values to put back.
    const game::GameSettings saved = settings;
    settings.store_host = "https://store.example";
    settings.package_id = "com.example.flight";
    settings.developer_id = "Example+Maker";
    settings.social_page = "https://social.example/flight";

    MenuScene s;
    Menu_Manager& m = s.started();
    const av::Device& device = s.world.device();
    m.share();
    // The store link is the host, a fixed path and the package id. The developer link uses another
    // path and inserts the id as it stands, with its plus sign kept.
    EXPECT_EQ(device.last_shared_text(), "https://store.example/store/apps/details?id=com.example.flight");
    m.more_Link();
    EXPECT_EQ(device.last_link(), "https://store.example/store/apps/developer?id=Example+Maker");
    m.fbShare();
    EXPECT_EQ(device.last_link(), "https://social.example/flight");
    // One click for each of the three controls.
    EXPECT_EQ(s.clicks(), 3);
    // The EXPECT checks above do not leave the test, so this line is reached after a failed one
    // too.
    settings = saved;
}

TEST_F(MenuManagerDialogsTest, StoreSceneQuitAndDebugCash) {
    MenuScene s;
    Menu_Manager& m = s.started();
    m.Store();
    // The scene loader only records the name, so the menu scene stays in place for the rest of the
    // test.
    EXPECT_EQ(s.scenes.loads, Calls{"store"});

    const int writes_before = s.stored.writes;
    m.Onclick_1();
    // The cash is flushed within the call, in a single write, so the value is in storage without
    // waiting for a frame.
    EXPECT_EQ(s.stored.writes, writes_before + 1);
    EXPECT_EQ(s.stored.entries.at("p_Cash"), av::PrefValue(500000));

    // Checked before the button as well, so that the request is known to come from yesButton.
    EXPECT_FALSE(s.world.device().quit_requested());
    m.yesButton();
    EXPECT_TRUE(s.world.device().quit_requested());
}

TEST_F(MenuManagerDialogsTest, LoadingOverlayShowsTheBigBannerForSixSeconds) {
    MenuScene s;
    Menu_Manager& m = s.started();
    m.ShowLoading();
    EXPECT_TRUE(shown(m.MyLoading));
    EXPECT_EQ(s.ads, Calls{"showBigBanner"});
    // 5.9 s and then 6.1 s after the call bracket the six seconds.
    s.run(5.9f);
    EXPECT_TRUE(shown(m.MyLoading));
    s.run(0.2f);
    EXPECT_FALSE(shown(m.MyLoading));
    // The banner is hidden once, when the overlay closes, and no other request was made in
    // between.
    EXPECT_EQ(s.ads, (Calls{"showBigBanner", "hideBigBanner"}));
}

TEST_F(MenuManagerDialogsTest, DeletePrefsEmptiesTheStoreEveryFrame) {
    MenuScene s([](MenuScene&, Menu_Manager& m) { m.deletePrefs = true; });
    // Creation has seeded the keys by now although deletePrefs was set before it, so there is
    // something for the first frame to delete.
    ASSERT_TRUE(s.world.prefs().has_key("AdStatus"));
    s.step();
    EXPECT_FALSE(s.world.prefs().has_key("AdStatus"));
    EXPECT_FALSE(s.world.prefs().has_key("level_Unlocked"));
    // Written after the first frame had emptied the store. That it is gone after the second shows
    // the deletion repeats for as long as the field is set.
    s.world.prefs().set_int("p_Cash", 10);
    s.step();
    EXPECT_FALSE(s.world.prefs().has_key("p_Cash"));
}

}  // namespace
