// The menu's store: seeding, browsing and buying aircraft, the fallback on
// leaving, the life-cash labels and dialog, the timed refill, the cash grant
// and the pre-selection of a level on return from one.
#include <gtest/gtest.h>

#include "app/services.h"
#include "tests/support/stored_prefs.h"

#include <array>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/front_end/Menu_Manager.h"
#include "game/level_play/Game_Manager.h"
#include "game/sound/PlaySound.h"
#include "game/store/Store_Manager.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/device/clock.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/label.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr float kFrame = 1.0f / 60.0f;
// The ends of the int range, used to show that balances stop at a limit and do not wrap round.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
// Used both to set the clock and as the expected stored anchor, so it must be written exactly as
// format_date_time writes a date.
constexpr const char* kNow = "2026-01-15 12:00:00";

/// Receives the level buttons' named messages the way the menu component does.
class LevelButtonReceiver : public av::Component {
public:
    // Names are kept in order of arrival, so a comparison with the expected list also catches a
    // message sent twice.
    std::vector<std::string> received;
    void level1_Button() { received.push_back("level1_Button"); }
    void level2_Button() { received.push_back("level2_Button"); }
    void level3_Button() { received.push_back("level3_Button"); }
    void level4_Button() { received.push_back("level4_Button"); }
    void level5_Button() { received.push_back("level5_Button"); }
    void level6_Button() { received.push_back("level6_Button"); }
    void level7_Button() { received.push_back("level7_Button"); }

    // Messages arrive by name, so each handler is bound under the same text that it records. A
    // mismatch between the two would make the recorded name misleading.
    static void bind(av::Binder<LevelButtonReceiver>& b) {
        b.method("level1_Button", &LevelButtonReceiver::level1_Button);
        b.method("level2_Button", &LevelButtonReceiver::level2_Button);
        b.method("level3_Button", &LevelButtonReceiver::level3_Button);
        b.method("level4_Button", &LevelButtonReceiver::level4_Button);
        b.method("level5_Button", &LevelButtonReceiver::level5_Button);
        b.method("level6_Button", &LevelButtonReceiver::level6_Button);
        b.method("level7_Button", &LevelButtonReceiver::level7_Button);
    }
};

}  // namespace

// The registration stands at global scope, so the unnamed namespace is closed before it and
// reopened after it. The class remains visible because this is the same translation unit.
AV_REGISTER_COMPONENT_AS(LevelButtonReceiver, "StoreManagerTestLevelReceiver")

namespace {

using test_support::MemoryFile;
using test_support::StoredPrefs;

class StoreManagerTest : public ::testing::Test {
protected:
    // Preferences and clock are replaced before any store exists, because the store's first frame
    // reads balances and anchor from the one and the current time from the other.
    void SetUp() override {
        av::reset_shared_state();
        // The file behind these preferences works on `stored`, which lets a test see what was
        // flushed and how often, apart from what the preferences hold in memory.
        world.set_prefs(std::make_unique<av::Prefs>(std::make_unique<MemoryFile>(stored)));
        world.clock().set_override(*av::parse_date_time(kNow));
        // Button presses are counted through this clip. A player without it would stay silent and
        // leave nothing to count.
        auto& sound = world.create_object("SoundPlayer").add_component<PlaySound>();
        sound.buttonClickSound = av::AudioClip{"click", 0.1f};
    }
    // Runs while the world is still alive, as members are destroyed later. It keeps the selection,
    // anchor and flags held in statics from reaching the next test.
    void TearDown() override { av::reset_shared_state(); }

    av::Prefs& prefs() { return world.prefs(); }

    av::SceneObject& object(const std::string& name) { return world.create_object(name); }

    av::Label& label(const std::string& name) { return object(name).add_component<av::Label>(); }

    /// The menu's store with four aircraft priced 0, 1000, 2000 and 3000, created
    /// (with its `buy_All_plane` switch as given) and through its first frame.
    Store_Manager& open_store(bool buy_all = false) {
        // Scene objects come first, then the component on a detached holder, then its fields, and
        // only then attachment and a frame. Start-up therefore finds every reference in place.
        // Preferences and statics a test wants seen at start-up must be set before this call.
        for (std::size_t i = 0; i < 4; ++i) {
            players[i] = &object("Player" + std::to_string(i));
            players[i]->set_active(i == 0);  // the scene shows only the free aircraft
            // The details panels keep the state they are created in, so it is up to the store's
            // first frame to leave just the first one showing.
            details[i] = &object("Details" + std::to_string(i));
        }
        level = &object("Levels");
        level->set_active(false);
        store_dialogue = &object("StorePanel");
        ad_life_dialogue = &object("LifeDialog");
        inapp = &object("CashOffer");
        select_to_level = &object("SelectToLevel");
        owned = &object("Owned");
        price_container = &object("PriceContainer");
        alert_cash = &object("AlertCash");
        cash_not_enough = &object("CashNotEnough");
        // The label sits on its own object and not on the alert that is shown and hidden, so its
        // text and the alert's visibility are checked separately.
        alert_label = &cash_not_enough->add_component<av::Label>();
        next = &object("Next");
        previous = &object("Previous");
        price = &label("Price");
        for (std::size_t i = 0; i < 3; ++i) cash_labels[i] = &label("Cash" + std::to_string(i));
        life_labels = {&label("LifeMenu"), &label("LifeStore"), &label("LifeLevels")};

        // Detached, so the component does not start while its fields are still empty.
        av::SceneObject& holder = world.create_detached("Store");
        Store_Manager& s = holder.add_component<Store_Manager>();
        for (std::size_t i = 0; i < 4; ++i) {
            s.players.emplace_back(players[i]);
            s.plane_specifications.emplace_back(details[i]);
        }
        s.level = level;
        s.ad_life_dialogue = ad_life_dialogue;
        s.store_dialogue = store_dialogue;
        s.select_to_level = select_to_level;
        s.plane_Price = price;
        // Indexed by aircraft number: aircraft 0 is free and aircraft 3 costs 3000.
        s.prices_Val = {0, 1000, 2000, 3000};
        s.owned = owned;
        s.price_container = price_container;
        for (av::Label* l : cash_labels) s.cash_Menu.emplace_back(l);
        s.alert_cash = alert_cash;
        s.cash_not_enough = cash_not_enough;
        s.life_cash_menu = life_labels[0];
        s.life_cash_Store = life_labels[1];
        s.life_cash_Levels = life_labels[2];
        s.inapp_cash_dialogue = inapp;
        s.next = next;
        s.previous = previous;
        s.buy_All_plane = buy_all;
        // Attached last. Filling the fields after this point would risk a start-up that works on
        // unset references.
        world.attach(holder);
        world.step(kFrame);
        return s;
    }

    // Counts every click since the world was created, as nothing here clears the shots. Tests
    // therefore compare with a count taken just before the action.
    int clicks() {
        int n = 0;
        for (const av::OneShot& shot : world.audio().one_shots()) n += shot.clip == "click";
        return n;
    }

    /// Which of the four aircraft (or details panels) are shown, as "1000" etc.
    static std::string shown(const std::array<av::SceneObject*, 4>& objects) {
        // Character i stands for object i, so "0100" means that only aircraft 1 is on. The
        // object's own flag is read, whatever its parents do.
        std::string s;
        for (const av::SceneObject* o : objects) s += o->active_self() ? '1' : '0';
        return s;
    }

    // The order is menu, store, levels, the same as in life_labels.
    std::array<std::string, 3> life_texts() const {
        return {life_labels[0]->text, life_labels[1]->text, life_labels[2]->text};
    }

    // Declared before the world because members are destroyed in reverse order: the world and its
    // preferences go first, while the storage behind them still exists.
    StoredPrefs stored;
    av::app::StandaloneWorld world;
    // These pointers stay null until open_store fills them. Tests that build a world of their own
    // do not use them.
    std::array<av::SceneObject*, 4> players{};
    std::array<av::SceneObject*, 4> details{};
    av::SceneObject* level = nullptr;
    av::SceneObject* store_dialogue = nullptr;
    av::SceneObject* ad_life_dialogue = nullptr;
    av::SceneObject* inapp = nullptr;
    av::SceneObject* select_to_level = nullptr;
    av::SceneObject* owned = nullptr;
    av::SceneObject* price_container = nullptr;
    av::SceneObject* alert_cash = nullptr;
    av::SceneObject* cash_not_enough = nullptr;
    av::Label* alert_label = nullptr;
    av::SceneObject* next = nullptr;
    av::SceneObject* previous = nullptr;
    av::Label* price = nullptr;
    std::array<av::Label*, 3> cash_labels{};
    std::array<av::Label*, 3> life_labels{};
};

// --- seeding and the first frame -------------------------------------------------

TEST_F(StoreManagerTest, FreshInstallSeedsBothBalancesAndTheAnchorAndShowsTheFreeAircraft) {
    Store_Manager::plane_number = 2;  // left over from an earlier menu
    Store_Manager& store = open_store();

    // Flushed by hand so that the seeded values can be compared in the storage itself.
    prefs().save();
    // The whole content is compared, so a fresh install must store these three keys and nothing
    // more, in particular no ownership key for the free aircraft.
    const av::PrefEntries expected{{"health_Index", 30000}, {"lastTime", std::string(kNow)}, {"p_Cash", 10000}};
    EXPECT_EQ(stored.entries, expected);

    EXPECT_EQ(Store_Manager::instance.get(), &store);
    EXPECT_EQ(Store_Manager::plane_number, 0);
    EXPECT_EQ(Store_Manager::lastTime, *av::parse_date_time(kNow));
    EXPECT_EQ(life_texts(), (std::array<std::string, 3>{"30000", "30000", "30000"}));
    EXPECT_FALSE(ad_life_dialogue->active_self());
    for (const av::Label* l : cash_labels) EXPECT_EQ(l->text, "10000");
    EXPECT_FALSE(alert_cash->active_self());
    EXPECT_EQ(shown(players), "1000");
    EXPECT_EQ(shown(details), "1000");
    EXPECT_EQ(price->text, "0");
    EXPECT_TRUE(owned->active_self());
    EXPECT_FALSE(price_container->active_self());
    EXPECT_FALSE(select_to_level->active_self());  // entered through Store, not Play
    EXPECT_FALSE(previous->active_self());
}

TEST_F(StoreManagerTest, BuyAllPlaneMarksAircraftOneToFourOwned) {
    open_store(true);
    // Ownership keys follow the aircraft number. The store here holds aircraft 0 to 3, so plane_4
    // is written without an aircraft to go with it, and the marking stops before plane_5.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(prefs().get_int("plane_" + std::to_string(k)), 1) << k;
    EXPECT_FALSE(prefs().has_key("plane_5"));
    EXPECT_FALSE(prefs().has_key("plane_6"));

    // Aircraft 3 is priced at 3000 and was never bought, so the badge can only come from the key
    // written by the switch.
    Store_Manager::instance->plane3_click();
    EXPECT_TRUE(owned->active_self());
    EXPECT_FALSE(price_container->active_self());
}

TEST_F(StoreManagerTest, CashLabelsFollowTheStoredCashEveryFrame) {
    open_store();
    // The preference is changed without telling the store. One frame is enough for all three
    // labels to show it, so they read the stored cash and keep no copy of their own.
    prefs().set_int("p_Cash", 123456);  // a grant elsewhere
    world.step(kFrame);
    for (const av::Label* l : cash_labels) EXPECT_EQ(l->text, "123456");
}

// --- browsing and the price panel ----------------------------------------------------

TEST_F(StoreManagerTest, ArrowsBrowseOneAircraftAtATimeAndHideAtTheEnds) {
    Store_Manager& store = open_store();
    struct Step {
        void (Store_Manager::*arrow)();
        int plane;
        const char* shown;
        bool next_shown;
        bool previous_shown;
    };
    // The steps form one walk from aircraft 0 up to 3 and back. Each starts from the selection the
    // previous one left, so they cannot be reordered.
    const Step steps[] = {
        {&Store_Manager::Next_player, 1, "0100", true, true},
        {&Store_Manager::Next_player, 2, "0010", true, true},
        {&Store_Manager::Next_player, 3, "0001", false, true},
        {&Store_Manager::Previous_player, 2, "0010", true, true},
        {&Store_Manager::Previous_player, 1, "0100", true, true},
        {&Store_Manager::Previous_player, 0, "1000", true, false},
    };
    int expected_clicks = clicks();
    for (const Step& s : steps) {
        (store.*s.arrow)();
        // The arrows are judged after a frame has run. At 3 the next arrow is gone and at 0 the
        // previous one, while both show in between.
        world.step(kFrame);
        ++expected_clicks;
        EXPECT_EQ(Store_Manager::plane_number, s.plane);
        EXPECT_EQ(shown(players), s.shown) << s.plane;
        EXPECT_EQ(shown(details), s.shown) << s.plane;
        EXPECT_EQ(next->active_self(), s.next_shown) << s.plane;
        EXPECT_EQ(previous->active_self(), s.previous_shown) << s.plane;
        EXPECT_EQ(clicks(), expected_clicks) << s.plane;
    }

    // A stale call past either end leaves the selection where it is.
    store.Previous_player();
    EXPECT_EQ(Store_Manager::plane_number, 0);
    store.plane3_click();
    store.Next_player();
    EXPECT_EQ(Store_Manager::plane_number, 3);
    EXPECT_EQ(shown(players), "0001");
}

TEST_F(StoreManagerTest, PricePanelShowsThePriceOrTheOwnedBadge) {
    // Aircraft 1 and 2 are owned before the store opens. Aircraft 3 is not, and aircraft 0 needs
    // no key to count as owned.
    prefs().set_int("plane_1", 1);
    prefs().set_int("plane_2", 1);
    Store_Manager& store = open_store();
    struct Case {
        void (Store_Manager::*click)();
        bool through_play;
        const char* price_text;  // what the label shows afterwards
        bool badge;
        bool way_to_levels;
    };
    // An owned aircraft other than 0 leaves the price text of the one before it.
    const Case cases[] = {
        {&Store_Manager::plane3_click, true, "3000", false, false},
        {&Store_Manager::plane1_click, true, "3000", true, true},
        {&Store_Manager::plane2_click, false, "3000", true, false},
        {&Store_Manager::plane0_click, true, "0", true, true},
        {&Store_Manager::plane0_click, false, "0", true, false},
    };
    for (const Case& c : cases) {
        // Set before the click, because the click decides whether the way to the levels shows. It
        // needs both arrival through Play and an owned aircraft: the first row has only the
        // former, the third only the latter.
        Menu_Manager::isPlay = c.through_play;
        (store.*c.click)();
        const int p = Store_Manager::plane_number;
        EXPECT_EQ(price->text, c.price_text) << p;
        EXPECT_EQ(owned->active_self(), c.badge) << p;
        EXPECT_EQ(price_container->active_self(), !c.badge) << p;
        EXPECT_EQ(select_to_level->active_self(), c.way_to_levels) << p;
        // Only the selected aircraft's position in the string is checked here; the hiding of the
        // others is covered by the arrow test.
        EXPECT_EQ(shown(players)[static_cast<std::size_t>(p)], '1') << p;
        EXPECT_EQ(shown(details)[static_cast<std::size_t>(p)], '1') << p;
    }
}

TEST_F(StoreManagerTest, AircraftNumbersOutsideTheStoreChangeNothing) {
    Store_Manager& store = open_store();
    const std::string players_before = shown(players);
    const std::string details_before = shown(details);

    // With four aircraft the valid numbers are 0 to 3, so 4 is the first one too high and -1 the
    // first one too low.
    store.plane_prices(4);
    store.plane_prices(-1);
    store.plane_acessaries(4);
    store.deactive_players(7);
    // Written straight into the static, since no click could select it. Both the display and the
    // purchase have to check the range before they index the lists.
    Store_Manager::plane_number = 9;
    store.plane_selection();
    store.buy_plane();

    EXPECT_EQ(shown(players), players_before);
    EXPECT_EQ(shown(details), details_before);
    EXPECT_EQ(price->text, "0");
    // The seeded balance is whole, so the purchase stopped before touching the cash.
    EXPECT_EQ(prefs().get_int("p_Cash"), 10000);

    // Leaving the store with such a selection falls back to the free aircraft.
    store.enable_plane_OnBack();
    EXPECT_EQ(Store_Manager::plane_number, 0);
    EXPECT_EQ(shown(players), "1000");
}

// --- buying ----------------------------------------------------------------------------

TEST_F(StoreManagerTest, BuyingWithExactlyThePriceLeavesZeroAndOwnsTheAircraft) {
    // The price of aircraft 2 to the unit: 2000 - 2000 leaves 0, so a price equal to the balance
    // must be accepted.
    prefs().set_int("p_Cash", 2000);
    Menu_Manager::isPlay = true;
    Store_Manager& store = open_store();
    store.plane2_click();
    const int clicks_before = clicks();

    store.buy_plane();

    EXPECT_EQ(clicks(), clicks_before + 1);
    EXPECT_EQ(prefs().get_int("p_Cash"), 0);
    EXPECT_EQ(prefs().get_int("plane_2"), 1);
    // A purchase changes the preferences in memory only, unlike Update_Cash, which flushes. The
    // storage learns of it at the next save.
    EXPECT_EQ(stored.writes, 0);  // no flush of its own
    EXPECT_TRUE(owned->active_self());
    EXPECT_TRUE(select_to_level->active_self());
    EXPECT_FALSE(price_container->active_self());
    EXPECT_FALSE(alert_cash->active_self());
    // The panels change within the call, but the cash labels follow with the next frame.
    world.step(kFrame);
    for (const av::Label* l : cash_labels) EXPECT_EQ(l->text, "0");

    // Bought for this menu and the next one.
    store.plane0_click();
    store.plane2_click();
    EXPECT_TRUE(owned->active_self());
}

TEST_F(StoreManagerTest, BuyingWithOneLessShowsTheAlertForHalfASecondAndChangesNothing) {
    prefs().set_int("p_Cash", 999);
    Store_Manager& store = open_store();
    store.plane1_click();
    // Replaced beforehand so that the text found below must have been written by the purchase
    // attempt.
    alert_label->text = "scene text";

    store.buy_plane();

    EXPECT_TRUE(alert_cash->active_self());
    EXPECT_EQ(alert_label->text, "Not Enough Cash !");
    // The two steps reach 0.45 s and 0.55 s, one on each side of the half second after which the
    // alert is hidden.
    world.step(0.45f);
    EXPECT_TRUE(alert_cash->active_self());
    world.step(0.1f);
    EXPECT_FALSE(alert_cash->active_self());
    EXPECT_EQ(alert_label->text, "Not Enough Cash !");
    EXPECT_EQ(prefs().get_int("p_Cash"), 999);
    EXPECT_FALSE(prefs().has_key("plane_1"));
    EXPECT_FALSE(owned->active_self());
    EXPECT_TRUE(price_container->active_self());
}

TEST_F(StoreManagerTest, BuyingTheFreeAircraftOnlyClicks) {
    Store_Manager& store = open_store();
    const int clicks_before = clicks();
    // Aircraft 0 is selected after opening and is already owned, so nothing is paid and no alert
    // is shown. The check on disable_Alert makes sure that no hiding was scheduled either.
    store.buy_plane();
    EXPECT_EQ(clicks(), clicks_before + 1);
    EXPECT_EQ(prefs().get_int("p_Cash"), 10000);
    EXPECT_FALSE(alert_cash->active_self());
    EXPECT_FALSE(store.is_invoking("disable_Alert"));
}

TEST_F(StoreManagerTest, NegativePriceSellsForNothingInsteadOfOverflowingTheCash) {
    // Subtracting the lowest int from a balance this close to the highest would overflow. A
    // negative price counts as 0, so the cash stays at kMax - 5 and the aircraft is still handed
    // over.
    prefs().set_int("p_Cash", kMax - 5);
    Store_Manager& store = open_store();
    store.prices_Val[3] = kMin;
    store.plane3_click();
    store.buy_plane();
    EXPECT_EQ(prefs().get_int("p_Cash"), kMax - 5);
    EXPECT_EQ(prefs().get_int("plane_3"), 1);
}

// --- leaving the store -------------------------------------------------------------

TEST_F(StoreManagerTest, LeavingFallsBackToTheFreeAircraftUnlessTheOneOnShowIsOwned) {
    struct Case {
        int plane;
        int selection_after;
        const char* shown_after;
    };
    // Only aircraft 1 is recorded as owned. The free aircraft is its own fallback, so the last row
    // ends where it began.
    const Case cases[] = {
        {1, 1, "0100"},  // owned: stays
        {2, 0, "1000"},  // not owned: aircraft 0 again
        {0, 0, "1000"},
    };
    prefs().set_int("plane_1", 1);
    Store_Manager& store = open_store();
    for (const Case& c : cases) {
        // The selection is set without a click, which would tidy the display itself. In the first
        // row aircraft 0 and 1 are both on, and leaving must turn 0 off to reach "0100".
        Store_Manager::plane_number = c.plane;
        players[0]->set_active(true);  // stray displays the fallback must tidy
        players[static_cast<std::size_t>(c.plane)]->set_active(true);
        store.enable_plane_OnBack();
        EXPECT_EQ(Store_Manager::plane_number, c.selection_after) << c.plane;
        // For aircraft 0 only the selection is checked and nothing is claimed about the display.
        if (c.plane != 0) {
            EXPECT_EQ(shown(players), c.shown_after) << c.plane;
        }
    }
}

// --- life cash ------------------------------------------------------------------------

TEST_F(StoreManagerTest, LifeCashBelowTenThousandShowsAsZeroWithTheDialogOpen) {
    struct Case {
        int stored;
        const char* shown;
        bool dialog;
        int after_reward_life;  // stored after reward_life
    };
    // Below 10000 a grant counts from 0 and not from the remainder: 9999 becomes 10000, not 19999.
    // A balance of exactly 10000 is kept, and the grant makes it 20000.
    const Case cases[] = {
        {1, "0", true, 10000},
        {9999, "0", true, 10000},
        {0, "0", true, 10000},
        {10000, "10000", false, 20000},
    };
    for (const Case& c : cases) {
        // Each balance needs a start-up of its own, hence a separate world with its own clock,
        // preferences and sound player.
        av::app::StandaloneWorld w;
        w.clock().set_override(*av::parse_date_time(kNow));
        w.prefs().set_int("health_Index", c.stored);
        auto& sound = w.create_object("SoundPlayer").add_component<PlaySound>();
        sound.buttonClickSound = av::AudioClip{"click", 0.1f};
        av::SceneObject& dialog = w.create_object("LifeDialog");
        // Starts opposite to the expected state, so the first frame has to open or close the
        // dialog actively and cannot pass by leaving it alone.
        dialog.set_active(!c.dialog);
        av::Label& life = w.create_object("Life").add_component<av::Label>();
        av::SceneObject& holder = w.create_detached("Store");
        Store_Manager& s = holder.add_component<Store_Manager>();
        // Only the dialog and one label are wired up. The remaining fields stay unset, and
        // start-up and the grant have to work without them.
        s.ad_life_dialogue = &dialog;
        s.life_cash_Store = &life;
        w.attach(holder);
        w.step(kFrame);

        EXPECT_EQ(life.text, c.shown) << c.stored;
        EXPECT_EQ(dialog.active_self(), c.dialog) << c.stored;
        EXPECT_EQ(w.prefs().get_int("health_Index"), c.stored) << c.stored;  // not rewritten

        // Opened by hand so that the closing is a real change also in the last row, where start-up
        // had closed it.
        dialog.set_active(true);
        s.reward_life();
        EXPECT_EQ(w.prefs().get_int("health_Index"), c.after_reward_life) << c.stored;
        EXPECT_FALSE(dialog.active_self()) << c.stored;
        EXPECT_EQ(w.audio().one_shots().size(), 1u) << c.stored;
    }
}

TEST_F(StoreManagerTest, UpdateLifeOpensTheDialogAtZeroAndClosesItAbove) {
    prefs().set_int("health_Index", 20000);
    Store_Manager& store = open_store();
    ASSERT_FALSE(ad_life_dialogue->active_self());

    // 20000 - 25000 gives -5000. The labels cut it off at 0 while the preference keeps the
    // negative number.
    store.Update_Life(-25000);
    EXPECT_EQ(prefs().get_int("health_Index"), -5000);  // stored as written
    EXPECT_EQ(life_texts(), (std::array<std::string, 3>{"0", "0", "0"}));
    EXPECT_TRUE(ad_life_dialogue->active_self());

    store.Update_Life(1);  // counted from 0, not from −5000
    // The rule of 10000 from the start-up does not apply here: a balance of 1 is shown as "1" and
    // closes the dialog.
    EXPECT_EQ(prefs().get_int("health_Index"), 1);
    EXPECT_EQ(life_texts(), (std::array<std::string, 3>{"1", "1", "1"}));
    EXPECT_FALSE(ad_life_dialogue->active_self());
}

TEST_F(StoreManagerTest, GrantsAddTheirAmountAndCloseTheDialogWithAClick) {
    struct Case {
        void (Store_Manager::*grant)();
        int amount;
    };
    const Case cases[] = {
        {&Store_Manager::reward_life, 10000},
        {&Store_Manager::reward_life_Bundle1, 50000},
        {&Store_Manager::reward_life_Bundle2, 100000},
    };
    Store_Manager& store = open_store();
    // A running total, since the grants build on each other: 30000, then 40000, 90000 and 190000.
    int expected = 30000;
    for (const Case& c : cases) {
        // Each grant closes the dialog, so it is reopened every time. The clicks are counted after
        // this call, so that only the grant's own click is measured.
        store.Show_ad_life_dialogue();
        ASSERT_TRUE(ad_life_dialogue->active_self());
        const int clicks_before = clicks();
        (store.*c.grant)();
        expected += c.amount;
        EXPECT_EQ(prefs().get_int("health_Index"), expected) << c.amount;
        EXPECT_EQ(life_labels[1]->text, std::to_string(expected)) << c.amount;
        EXPECT_FALSE(ad_life_dialogue->active_self()) << c.amount;
        EXPECT_EQ(clicks(), clicks_before + 1) << c.amount;
    }
}

// --- the timed refill ----------------------------------------------------------------------

TEST_F(StoreManagerTest, RefillGrantsTenThousandPerRoundedSixMinutesUpToThree) {
    struct Case {
        const char* name;
        seconds since_anchor;
        int grant;  // 0: nothing changes
    };
    // The wait is rounded to minutes, halves to the even one, and divided by six without
    // remainder. So 11 min 29 s gives 11 minutes and one period, and 17 minutes give two. A clock
    // set back counts by the size of the gap: 10 minutes back is one period.
    const Case cases[] = {
        {"5 min 29 s", minutes(5) + seconds(29), 0},
        {"5 min 30 s rounds to the even 6", minutes(5) + seconds(30), 10000},
        {"11 min 29 s", minutes(11) + seconds(29), 10000},
        {"17 min", minutes(17), 20000},
        {"2 h is capped at three periods", hours(2), 30000},
        {"clock back 5 min 29 s", -(minutes(5) + seconds(29)), 0},
        {"clock back 5 min 30 s rounds to the even -6", -(minutes(5) + seconds(30)), 10000},
        {"clock back 10 min", -minutes(10), 10000},
    };
    const av::LocalDateTime anchor = *av::parse_date_time(kNow);
    for (const Case& c : cases) {
        // The anchor and the last computed times are static, so each case starts from a reset and
        // from a world of its own.
        av::reset_shared_state();
        av::app::StandaloneWorld w;
        w.clock().set_override(anchor);
        // Well above 10000, so start-up leaves the balance alone and the labels show it unchanged.
        w.prefs().set_int("health_Index", 50000);
        w.prefs().set_string("lastTime", kNow);
        // If the check used this value, a year would have passed and even the first row would
        // receive the full 30000.
        Store_Manager::lastTime = anchor - hours(24 * 365);  // a stale anchor the first frame must replace
        av::Label& life = w.create_object("Life").add_component<av::Label>();
        av::SceneObject& holder = w.create_detached("Store");
        Store_Manager& s = holder.add_component<Store_Manager>();
        s.life_cash_menu = &life;
        w.attach(holder);
        // The stored anchor is taken over in this frame, so the clock may only move afterwards for
        // the wait to be measured from it.
        w.step(kFrame);

        w.clock().advance(c.since_anchor);
        s.caluculate_Time_for_bonus();

        // A grant moves the anchor to the moment of the check and not by whole periods: after 17
        // minutes it stands 17 minutes on, not 12. Without a grant it stays put, so the waiting
        // time keeps adding up.
        const av::LocalDateTime expected_anchor = c.grant ? anchor + c.since_anchor : anchor;
        EXPECT_EQ(w.prefs().get_int("health_Index"), 50000 + c.grant) << c.name;
        EXPECT_EQ(life.text, std::to_string(50000 + c.grant)) << c.name;
        EXPECT_EQ(Store_Manager::lastTime, expected_anchor) << c.name;
        EXPECT_EQ(w.prefs().get_string("lastTime"), av::format_date_time(expected_anchor)) << c.name;
        // The time of the check and the signed difference are recorded even when nothing is
        // granted.
        EXPECT_EQ(Store_Manager::thisTime, anchor + c.since_anchor) << c.name;
        EXPECT_EQ(Store_Manager::diffTime, c.since_anchor) << c.name;
    }
}

TEST_F(StoreManagerTest, RefillDropsTheMinutesBeyondTheWholePeriods) {
    Store_Manager& store = open_store();
    // Two whole periods out of 17 minutes raise the seeded 30000 to 50000, and the five minutes
    // left over are lost.
    world.clock().advance(minutes(17));
    store.caluculate_Time_for_bonus();
    ASSERT_EQ(prefs().get_int("health_Index"), 50000);

    world.clock().advance(minutes(5));  // 5 spare + 5 would be a period if carried over
    store.caluculate_Time_for_bonus();
    EXPECT_EQ(prefs().get_int("health_Index"), 50000);
    // Now six minutes since the grant. The check in between did not move the anchor; otherwise
    // only one minute would count here and nothing would be added.
    world.clock().advance(minutes(1));
    store.caluculate_Time_for_bonus();
    EXPECT_EQ(prefs().get_int("health_Index"), 60000);
}

TEST_F(StoreManagerTest, AnchorThatDoesNotParseRestartsTheCountFromNow) {
    const av::LocalDateTime opened = *av::parse_date_time(kNow);
    // The first text has its parts in another order, and the last one has the right form but names
    // a day that does not exist.
    for (const char* text : {"15/01/2026 12:00:00", "", "2026-02-30 10:00:00"}) {
        av::reset_shared_state();
        av::app::StandaloneWorld w;
        w.clock().set_override(opened);
        w.prefs().set_string("lastTime", text);
        av::SceneObject& holder = w.create_detached("Store");
        Store_Manager& s = holder.add_component<Store_Manager>();
        // Taken before the store is attached, so that the message must come from this start-up and
        // not from the previous case.
        const std::size_t log_from = av::log().lines().size();
        w.attach(holder);
        w.step(kFrame);

        EXPECT_EQ(w.prefs().get_string("lastTime"), kNow) << text;
        EXPECT_EQ(Store_Manager::lastTime, opened) << text;
        EXPECT_TRUE(av::log().contains("does not parse", log_from)) << text;

        // The count now runs from the opening: five minutes grant nothing, and the sixth adds
        // 10000 to the seeded 30000. The first check must leave the new anchor alone for that to
        // work.
        w.clock().advance(minutes(5));
        s.caluculate_Time_for_bonus();
        EXPECT_EQ(w.prefs().get_int("health_Index"), 30000) << text;
        w.clock().advance(minutes(1));
        s.caluculate_Time_for_bonus();
        EXPECT_EQ(w.prefs().get_int("health_Index"), 40000) << text;
    }
}

TEST_F(StoreManagerTest, LifeCashSaturatesAtTheInt32Limit) {
    // Only 100 below the limit, so every grant used here would overflow a plain addition.
    prefs().set_int("health_Index", kMax - 100);
    Store_Manager& store = open_store();

    // An hour holds ten periods, capped at three. Of those 30000 only 100 fit, and the balance
    // stops at the limit.
    world.clock().advance(hours(1));
    store.caluculate_Time_for_bonus();
    EXPECT_EQ(prefs().get_int("health_Index"), kMax);
    store.reward_life_Bundle2();
    EXPECT_EQ(prefs().get_int("health_Index"), kMax);
    EXPECT_EQ(life_labels[0]->text, std::to_string(kMax));
    EXPECT_FALSE(ad_life_dialogue->active_self());
}

// --- the cash grant ----------------------------------------------------------------------

TEST_F(StoreManagerTest, UpdateCashAddsSaturatingStoresFlushesAndClosesTheOffer) {
    struct Case {
        int stored;
        int pass_coins;
        int expected;
    };
    // The sum is held within the int range at both ends: 50 more than kMax - 10 stays at kMax, and
    // -10 with kMin added stays at kMin.
    const Case cases[] = {
        {100, 50, 150},
        {kMax - 10, 50, kMax},
        {-10, kMin, kMin},
    };
    Store_Manager& store = open_store();
    for (const Case& c : cases) {
        // Written directly, so each case starts from its own balance although the store stays open
        // throughout.
        prefs().set_int("p_Cash", c.stored);
        // These two calls raise the reward flag and open the offer. Both are asserted first, since
        // the checks that they are cleared would otherwise prove nothing.
        store.buy_Coins_From_View_add();
        store.inapp_cash();
        ASSERT_TRUE(Store_Manager::coin_reward);
        ASSERT_TRUE(inapp->active_self());
        // Taken after the preparation, so the single extra write below is the one made by
        // Update_Cash.
        const int writes_before = stored.writes;

        store.Update_Cash(c.pass_coins);

        EXPECT_EQ(prefs().get_int("p_Cash"), c.expected) << c.stored;
        EXPECT_EQ(stored.writes, writes_before + 1) << c.stored;
        // Read from the storage and not from the preferences, which shows that the new balance was
        // already part of that write. A missing key or another type would throw here.
        EXPECT_EQ(std::get<int>(stored.entries.at("p_Cash")), c.expected) << c.stored;
        EXPECT_FALSE(Store_Manager::coin_reward) << c.stored;
        EXPECT_FALSE(inapp->active_self()) << c.stored;
        world.step(kFrame);
        EXPECT_EQ(cash_labels[0]->text, std::to_string(c.expected)) << c.stored;
    }
}

// --- back from a level -------------------------------------------------------------------

TEST_F(StoreManagerTest, ReturnFromALevelPreSelectsItsLevelOnTheMainMenu) {
    struct Case {
        bool isLevel_Continue;
        int current_Level_unlocked;
        std::vector<std::string> messages;
    };
    // Without the continue flag the unlocked number is ignored, so 5 still leads to level 1. With
    // it, 2 and 6 send their own button while 1 and 7 send nothing, although the receiver has
    // handlers for both.
    const Case cases[] = {
        {false, 5, {"level1_Button"}},  // Next: the first level
        {true, 2, {"level2_Button"}},   // Continue or Menu: the level just completed
        {true, 6, {"level6_Button"}},
        {true, 1, {}},
        {true, 7, {}},
    };
    Store_Manager& store = open_store();
    // The store gets no reference to this object, so its name has to be the one the store looks
    // for.
    av::SceneObject& main_menu = object("Main_Menu");
    auto& on_menu = main_menu.add_component<LevelButtonReceiver>();
    // One receiver is on the menu, one below it and one outside it. The message must reach the
    // first two and never the third.
    auto& below_menu = object("LevelPanel").add_component<LevelButtonReceiver>();
    below_menu.object().set_parent(&main_menu);
    auto& elsewhere = object("Other").add_component<LevelButtonReceiver>();
    // Makes aircraft 2 the selection, whose details panel has to reappear on every return.
    store.plane2_click();

    for (const Case& c : cases) {
        on_menu.received.clear();
        below_menu.received.clear();
        // Panels are put into the opposite of the expected state before each case, so a result
        // left over from the previous case cannot pass.
        store_dialogue->set_active(true);
        level->set_active(false);
        details[2]->set_active(false);
        Game_Manager::isLevel_Continue = c.isLevel_Continue;
        Game_Manager::current_Level_unlocked = c.current_Level_unlocked;
        const int clicks_before = clicks();

        store.select_level_dialogue();

        const int n = c.current_Level_unlocked;
        EXPECT_EQ(on_menu.received, c.messages) << n;
        EXPECT_EQ(below_menu.received, c.messages) << n;
        EXPECT_FALSE(store_dialogue->active_self()) << n;
        EXPECT_TRUE(level->active_self()) << n;
        // The panel was switched off above, so the call turns it on again for the selected
        // aircraft and leaves the other three hidden.
        EXPECT_EQ(shown(details), "0010") << n;
        EXPECT_EQ(clicks(), clicks_before + 1) << n;
    }
    // This list is never cleared in the loop, so a stray message from any of the cases would still
    // be found here.
    EXPECT_TRUE(elsewhere.received.empty());
}

}  // namespace
