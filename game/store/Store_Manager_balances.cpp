// The store's balances: seeding cash and life cash, the life-cash labels and
// dialog, the timed refill, the grants and the cash offer dialog.

#include <string>

#include "game/common/pref_keys.h"
#include "game/common/scene_objects.h"
#include "game/common/balance.h"
#include "game/store/Store_Manager.h"
#include "game/store/refill_period.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

using game::set_active;

namespace {

constexpr int kDialogThreshold = 10000;  // a life cash below this shows as 0 when the menu opens

}  // namespace

void Store_Manager::seed_balances() {
    av::Prefs& prefs = world().prefs();
    game::pref::seed(prefs, game::pref::health_Index, health_val);
    game::pref::seed(prefs, game::pref::p_Cash);
    game::pref::load(prefs, game::pref::health_Index, health_val);
    if (!game::pref::has(prefs, game::pref::lastTime)) {
        thisTime = world().clock().now();
        store_anchor(thisTime);
    }
}

void Store_Manager::show_life_cash() {
    av::Prefs& prefs = world().prefs();
    if (game::pref::has(prefs, game::pref::lastTime)) {
        const std::string text = game::pref::get(prefs, game::pref::lastTime);
        if (const auto parsed = av::parse_date_time(text)) {
            lastTime = *parsed;
        } else {
            // Not a date this store wrote (or not a text at all). Without an anchor
            // no refill can be measured, so the count starts again from now.
            av::log().write("STORE: lastTime \"" + text + "\" does not parse; refill anchor reset to now");
            store_anchor(world().clock().now());
        }
    }
    // Only the store's copy drops to 0; the next change stores its sum from 0.
    const bool dialog_due = health_val < kDialogThreshold;
    if (dialog_due) health_val = 0;
    show_health_val();
    set_active(ad_life_dialogue, dialog_due);
}

void Store_Manager::show_health_val() {
    const std::string text = std::to_string(health_val);
    for (const auto* label : {&life_cash_menu, &life_cash_Store, &life_cash_Levels}) {
        if (*label) (*label)->text = text;
    }
}

void Store_Manager::store_anchor(av::LocalDateTime t) {
    lastTime = t;
    game::pref::set(world().prefs(), game::pref::lastTime, av::format_date_time(t));
}

void Store_Manager::Update_Life(int bar_Number) {
    health_val = game::add_balance(health_val, bar_Number);
    game::pref::set(world().prefs(), game::pref::health_Index, health_val);
    // A balance below 1 shows as 0; the stored value stays as written.
    const bool dialog_due = health_val < 1;
    if (dialog_due) health_val = 0;
    show_health_val();
    if (ad_life_dialogue) {
        const bool shown = ad_life_dialogue->active_in_hierarchy();
        if (dialog_due && !shown) ad_life_dialogue->set_active(true);
        if (!dialog_due && shown) ad_life_dialogue->set_active(false);
    }
}

void Store_Manager::caluculate_Time_for_bonus() {
    thisTime = world().clock().now();
    diffTime = thisTime - lastTime;
    const long long periods = game::refill_periods(diffTime);
    if (periods == 0) return;
    // The part of a period beyond the whole ones is not carried over. A clock set
    // back gives periods below 0: the clamp still grants one period and the
    // anchor follows the clock back.
    store_anchor(thisTime);
    Update_Life(game::refill_grant(periods));
}

void Store_Manager::reward_life() {
    Update_Life(10000);
    close_ad_life_dialogue();
}

void Store_Manager::reward_life_Bundle1() {
    Update_Life(50000);
    close_ad_life_dialogue();
}

void Store_Manager::reward_life_Bundle2() {
    Update_Life(100000);
    close_ad_life_dialogue();
}

void Store_Manager::Show_ad_life_dialogue() {
    click_sound();
    set_active(ad_life_dialogue, true);
}

void Store_Manager::close_ad_life_dialogue() {
    click_sound();
    set_active(ad_life_dialogue, false);
}

void Store_Manager::close_Purchase_life_dialogue() {
    click_sound();
    set_active(ad_life_dialogue, false);
}

void Store_Manager::buy_life_From_View_add() {
    click_sound();
    coin_reward = false;
}

void Store_Manager::buy_Coins_From_View_add() {
    click_sound();
    coin_reward = true;
}

void Store_Manager::Update_Cash(int pass_coins) {
    av::Prefs& prefs = world().prefs();
    cash = game::add_balance(game::pref::get(prefs, game::pref::p_Cash), pass_coins);
    game::pref::set(prefs, game::pref::p_Cash, cash);
    prefs.save();
    coin_reward = false;
    set_active(inapp_cash_dialogue, false);
}

void Store_Manager::inapp_cash() {
    click_sound();
    set_active(inapp_cash_dialogue, true);
}

void Store_Manager::close_inapp_dialogue() {
    click_sound();
    set_active(inapp_cash_dialogue, false);
}
