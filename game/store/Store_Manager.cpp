/*
 * Runs the store panel: browsing the aircraft, showing their price or owned badge, buying them and
 * moving on to level selection. Creation loads ownership and cash from the preferences, and the
 * first frame draws the panel from them. From then on the class-wide plane_number drives the view:
 * the arrows and the direct picks change it, then plane_selection redraws the rest from it. The
 * preferences are the master copy of cash, read again each frame, so a change to the balance has
 * to be stored there as well as in the field.
 */
#include "game/common/pref_keys.h"
#include "game/common/scene_objects.h"
#include "game/store/Store_Manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/front_end/Menu_Manager.h"
#include "game/level_play/Game_Manager.h"
#include "game/sound/PlaySound.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

using game::set_active;

namespace {

// The aircraft the store sells and shows; players, plane_specifications and
// prices_Val hold one entry each.
constexpr int kAircraft = 4;

// Entry `i` of a scene array, or null when the scene gave fewer entries.
av::SceneObject* entry(const std::vector<av::Ref<av::SceneObject>>& objects, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= objects.size()) return nullptr;
    return objects[static_cast<std::size_t>(i)].get();
}

void set_entry_active(const std::vector<av::Ref<av::SceneObject>>& objects, int i, bool active) {
    if (av::SceneObject* object = entry(objects, i)) object->set_active(active);
}

}  // namespace

void Store_Manager::on_created() {
    instance.reset(this);
    plane_number = 0;
    av::Prefs& prefs = world().prefs();
    // The switch writes its flags to the preferences before the loop below reads them, so they
    // remain stored after the switch is turned off.
    if (buy_All_plane) {
        for (int k = 1; k <= 4; ++k) game::pref::set(prefs, *game::pref::plane(k), 1);
    }
    // Slots 1 to 6 are loaded although only aircraft 1 to 3 can be bought here; the array has
    // seven entries, so 6 is the last valid index.
    for (int k = 1; k <= 6; ++k) {
        owned_Plane[static_cast<std::size_t>(k)] = game::pref::get(prefs, *game::pref::plane(k));
    }
    // Seeding comes before the read of cash, so a first run starts from the seeded balance. It
    // also loads the life cash and, if no refill anchor is stored, sets one.
    seed_balances();
    cash = game::pref::get(prefs, game::pref::p_Cash);
}

void Store_Manager::on_first_frame() {
    // This restores the refill anchor from its stored text before it may open the life-cash
    // dialog, whose countdown measures from that anchor. It also opens the dialog or closes it: a
    // life cash of 9999 opens it and shows 0, while 10000 does not.
    show_life_cash();

    plane_acessaries(plane_number);
    set_entry_active(players, plane_number, true);
    set_active(previous, false);
    plane_prices(plane_number);
    for (const auto& label : cash_Menu) {
        if (label) label->text = std::to_string(cash);
    }
    set_active(alert_cash, false);
}

void Store_Manager::on_frame() {
    // Grants such as Update_Cash write the preference, and this read brings the new value to the
    // labels. A change made to the field alone would be lost here on the next frame.
    cash = game::pref::get(world().prefs(), game::pref::p_Cash);
    for (const auto& label : cash_Menu) {
        if (label) label->text = std::to_string(cash);
    }
    // The arrows hide at the ends; only Next_player and Previous_player show them again.
    if (av::SceneObject* first = entry(players, 0); first && first->active_in_hierarchy()) {
        // The direct picks do not touch the arrows, so this check is what hides the outward arrow
        // after a jump to aircraft 0, or to the last one below.
        set_active(previous, false);
    } else if (av::SceneObject* last = entry(players, kAircraft - 1); last && last->active_in_hierarchy()) {
        set_active(next, false);
    }
}

void Store_Manager::Next_player() {
    // The arrow is only offered where a neighbour exists; a call past the last
    // aircraft (a script, a stale binding) is ignored so the selection stays valid.
    const int count = static_cast<int>(players.size());
    // The count is a signed int, so an empty list gives count - 1 = -1 and the call returns;
    // unsigned arithmetic would wrap to a huge limit instead.
    if (plane_number < 0 || plane_number >= count - 1) return;
    set_entry_active(players, plane_number, false);
    // plane_number is still the old index here. With four aircraft, going from 1 to 2 keeps the
    // arrow (1 < 2), and going from 2 to 3 hides it.
    set_active(next, plane_number < count - 2);
    set_active(previous, true);
    // The index changes between hiding the old aircraft and showing the new one, since both calls
    // take it as their argument.
    plane_number += 1;
    set_entry_active(players, plane_number, true);
    plane_selection();
    click_sound();
}

void Store_Manager::Previous_player() {
    const int count = static_cast<int>(players.size());
    if (plane_number < 1 || plane_number >= count) return;
    set_entry_active(players, plane_number, false);
    // Again the old index: stepping from 2 to 1 keeps the arrow, stepping from 1 to 0 hides it.
    set_active(previous, plane_number > 1);
    set_active(next, true);
    plane_number -= 1;
    set_entry_active(players, plane_number, true);
    plane_selection();
    click_sound();
}

// The four direct picks set plane_number before plane_selection, which takes no argument and reads
// the selection from there.
void Store_Manager::plane0_click() {
    click_sound();
    plane_number = 0;
    plane_selection();
}

void Store_Manager::plane1_click() {
    click_sound();
    plane_number = 1;
    plane_selection();
}

void Store_Manager::plane2_click() {
    click_sound();
    plane_number = 2;
    plane_selection();
}

void Store_Manager::plane3_click() {
    click_sound();
    plane_number = 3;
    plane_selection();
}

// Brings the aircraft, price panel and details panel into line with plane_number. An index outside
// 0 to 3 changes nothing on screen.
void Store_Manager::plane_selection() {
    const int p = plane_number;
    if (p < 0 || p >= kAircraft) return;
    set_entry_active(players, p, true);
    plane_prices(p);
    plane_acessaries(p);
    deactive_players(p);
}

void Store_Manager::plane_prices(int p_price) {
    if (p_price < 0 || p_price >= kAircraft) return;
    const auto p = static_cast<std::size_t>(p_price);
    const bool is_owned = p_price == 0 || owned_Plane[p] != 0;
    // An owned aircraft other than 0 keeps whatever price text was shown before.
    if ((p_price == 0 || !is_owned) && plane_Price && p < prices_Val.size()) {
        plane_Price->text = std::to_string(prices_Val[p]);
    }
    set_active(owned, is_owned);
    // Owning the aircraft is not enough: the way on to level selection is offered only while
    // Menu_Manager::isPlay is set. Otherwise an owned aircraft shows just its badge.
    set_active(select_to_level, is_owned && Menu_Manager::isPlay);
    set_active(price_container, !is_owned);
}

// Works from the ownership flags in memory, which are loaded at creation and updated by buy_plane;
// it does not read the preferences again.
void Store_Manager::plane_price_refresh() { plane_prices(plane_number); }

void Store_Manager::plane_acessaries(int p_number) {
    if (p_number < 0 || p_number >= kAircraft) return;
    // One pass both shows the wanted panel and hides the other three, so it does not matter which
    // panel was open before.
    for (int i = 0; i < kAircraft; ++i) set_entry_active(plane_specifications, i, i == p_number);
}

void Store_Manager::active_plane_acessaries() { plane_acessaries(plane_number); }

void Store_Manager::buy_plane() {
    click_sound();
    const int p = plane_number;
    // Aircraft 0 is free and never sold, and an aircraft without a price entry cannot be bought.
    // Both cases end after the click sound, with no alert.
    if (p < 1 || p > 3 || static_cast<std::size_t>(p) >= prices_Val.size()) return;
    // A negative price is a content fault; the aircraft then sells for nothing.
    const int price = std::max(prices_Val[static_cast<std::size_t>(p)], 0);
    // Cash equal to the price is enough: 500 against a price of 500 buys the aircraft and leaves
    // 0.
    if (cash < price) {
        set_active(alert_cash, true);
        if (auto* label = cash_not_enough ? cash_not_enough->get_component<av::Label>() : nullptr) {
            label->text = "Not Enough Cash !";
        }
        // Scheduled by name, so the text has to match the name given to disable_Alert in bind.
        invoke("disable_Alert", 0.5f);
        return;
    }
    cash -= price;  // 0 <= price <= cash: stays within range
    av::Prefs& prefs = world().prefs();
    // The new balance must be stored in this same call, because on_frame reloads cash from the
    // preferences and would otherwise give the price back.
    game::pref::set(prefs, game::pref::p_Cash, cash);
    // Ownership is kept twice: plane_prices reads this flag for the rest of the store's life, and
    // the preference below restores it at the next creation.
    owned_Plane[static_cast<std::size_t>(p)] = 1;
    game::pref::set(prefs, *game::pref::plane(p), 1);
    set_active(owned, true);
    if (Menu_Manager::isPlay) set_active(select_to_level, true);
    set_active(price_container, false);
}

void Store_Manager::disable_Alert() {
    set_active(alert_cash, false);
    if (auto* label = cash_not_enough ? cash_not_enough->get_component<av::Label>() : nullptr) {
        label->text = "Not Enough Cash !";
    }
}

void Store_Manager::deactive_players(int execpt_p_number) {
    const av::SceneObject* kept = entry(players, execpt_p_number);
    // Without an object to keep, nothing is hidden, so a bad index or a missing entry does not
    // clear the aircraft already on show.
    if (!kept) return;
    for (const auto& player : players) {
        if (player && player.get() != kept) player->set_active(false);
    }
}

void Store_Manager::enable_plane_OnBack() {
    const int p = plane_number;
    if (p == 0) return;
    // The range test guards the array access and has to come first.
    const bool is_owned = p >= 1 && p <= 6 && owned_Plane[static_cast<std::size_t>(p)] == 1;
    if (is_owned) {
        set_entry_active(players, p, true);
        deactive_players(p);
    } else {
        // With an unowned aircraft 2 selected, this hides 2, shows 0 and sets the selection to 0,
        // so the level scene does not start with an aircraft that was only being looked at.
        deactive_players(0);
        set_entry_active(players, 0, true);
        plane_number = 0;
    }
}

void Store_Manager::select_level_dialogue() {
    click_sound();
    set_active(store_dialogue, false);
    set_active(level, true);
    // The selection may have changed without its details being redrawn, as enable_plane_OnBack
    // does, so they are brought up to date here.
    active_plane_acessaries();

    // Back from a level: Next opens on level 1; Continue and Menu on the level
    // just completed, but only the first six have a pre-selection.
    int level_to_select = 1;
    if (Game_Manager::isLevel_Continue) {
        const int reported = Game_Manager::current_Level_unlocked;
        // A reported level of 4 goes on to send "level4_Button"; 1 or 7 returns here, with the
        // level panel already open and no level pre-selected.
        if (reported < 2 || reported > 6) return;
        level_to_select = reported;
    }
    if (av::SceneObject* menu = world().find("Main_Menu")) {
        world().broadcast_message(*menu, "level" + std::to_string(level_to_select) + "_Button");
    }
}

void Store_Manager::click_sound() {
    // Without a PlaySound instance the click is silently skipped.
    if (PlaySound* sound = PlaySound::instance.get()) sound->PlayButtonSound();
}

// Registers members under text names, which scene data and calls by name such as invoke use;
// renaming a string breaks those users without a compile error. Class-wide members go through
// shared, the others through field.
void Store_Manager::bind(av::Binder<Store_Manager>& b) {
    b.field("players", &Store_Manager::players);
    b.shared("plane_number", &Store_Manager::plane_number);
    b.field("level", &Store_Manager::level);
    b.field("plane_specifications", &Store_Manager::plane_specifications);
    b.field("ad_life_dialogue", &Store_Manager::ad_life_dialogue);
    b.field("store_dialogue", &Store_Manager::store_dialogue);
    b.field("select_to_level", &Store_Manager::select_to_level);
    b.field("plane_Price", &Store_Manager::plane_Price);
    b.field("prices_Val", &Store_Manager::prices_Val);
    b.field("owned", &Store_Manager::owned);
    b.field("price_container", &Store_Manager::price_container);
    b.field("cash_Menu", &Store_Manager::cash_Menu);
    b.field("cash", &Store_Manager::cash);
    b.field("alert_cash", &Store_Manager::alert_cash);
    b.field("cash_not_enough", &Store_Manager::cash_not_enough);
    b.field("life_cash_menu", &Store_Manager::life_cash_menu);
    b.field("life_cash_Store", &Store_Manager::life_cash_Store);
    b.field("life_cash_Levels", &Store_Manager::life_cash_Levels);
    // A value set here is the life cash seeded when none is stored; seed_balances then loads the
    // stored balance over it.
    b.field("health_val", &Store_Manager::health_val);
    b.field("inapp_cash_dialogue", &Store_Manager::inapp_cash_dialogue);
    b.shared("instance", &Store_Manager::instance);
    b.field("next", &Store_Manager::next);
    b.field("previous", &Store_Manager::previous);
    b.field("buy_All_plane", &Store_Manager::buy_All_plane);
    b.shared("coin_reward", &Store_Manager::coin_reward);
    // The date-time fields have no text codec; they still return to their
    // declared values with the rest of the class-wide state.
    av::ClassRegistry::instance().add_shared_reset([] {
        // After this reset the anchor is a default date until seed_balances or show_life_cash sets
        // it again.
        thisTime = {};
        lastTime = {};
        diffTime = {};
    });

    b.method("Next_player", &Store_Manager::Next_player);
    b.method("Previous_player", &Store_Manager::Previous_player);
    b.method("plane0_click", &Store_Manager::plane0_click);
    b.method("plane1_click", &Store_Manager::plane1_click);
    b.method("plane2_click", &Store_Manager::plane2_click);
    b.method("plane3_click", &Store_Manager::plane3_click);
    b.method("plane_selection", &Store_Manager::plane_selection);
    b.method("plane_prices", &Store_Manager::plane_prices);
    b.method("plane_price_refresh", &Store_Manager::plane_price_refresh);
    b.method("plane_acessaries", &Store_Manager::plane_acessaries);
    b.method("active_plane_acessaries", &Store_Manager::active_plane_acessaries);
    b.method("buy_plane", &Store_Manager::buy_plane);
    b.method("disable_Alert", &Store_Manager::disable_Alert);
    b.method("deactive_players", &Store_Manager::deactive_players);
    b.method("enable_plane_OnBack", &Store_Manager::enable_plane_OnBack);
    b.method("select_level_dialogue", &Store_Manager::select_level_dialogue);
    b.method("click_sound", &Store_Manager::click_sound);

    b.method("Update_Life", &Store_Manager::Update_Life);
    b.method("caluculate_Time_for_bonus", &Store_Manager::caluculate_Time_for_bonus);
    b.method("reward_life", &Store_Manager::reward_life);
    b.method("reward_life_Bundle1", &Store_Manager::reward_life_Bundle1);
    b.method("reward_life_Bundle2", &Store_Manager::reward_life_Bundle2);
    b.method("Show_ad_life_dialogue", &Store_Manager::Show_ad_life_dialogue);
    b.method("close_ad_life_dialogue", &Store_Manager::close_ad_life_dialogue);
    b.method("close_Purchase_life_dialogue", &Store_Manager::close_Purchase_life_dialogue);
    b.method("buy_life_From_View_add", &Store_Manager::buy_life_From_View_add);
    b.method("buy_Coins_From_View_add", &Store_Manager::buy_Coins_From_View_add);
    b.method("Update_Cash", &Store_Manager::Update_Cash);
    b.method("inapp_cash", &Store_Manager::inapp_cash);
    b.method("close_inapp_dialogue", &Store_Manager::close_inapp_dialogue);
}

AV_REGISTER_COMPONENT(Store_Manager)
