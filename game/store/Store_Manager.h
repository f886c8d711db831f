#pragma once
// The store of the menu scene: the four aircraft on show one at a time, their
// prices, ownership and purchase (Store_Manager.cpp), and the two balances it
// keeps on screen — cash and life cash — with the timed life-cash refill, the
// grants and the two offer dialogs (Store_Manager_balances.cpp).
//
// `plane_number` is the selected aircraft; the level scene reads it when it
// starts. Every creation of the store (each load of the menu) resets it to 0.

#include <array>
#include <chrono>
#include <vector>

#include "game/common/pref_keys.h"
#include "platform/core/registry.h"
#include "platform/device/clock.h"
#include "platform/ui/label.h"

class Store_Manager : public av::Component {
public:
    // Fields in declaration order; `static inline` ones are class-wide.
    /// Display object of each aircraft, index = aircraft number (four entries).
    std::vector<av::Ref<av::SceneObject>> players;
    /// The selected aircraft, 0 … 3.
    static inline int plane_number = 0;
    /// The level-selection panel.
    av::Ref<av::SceneObject> level;
    /// The details panel of each aircraft (four entries).
    std::vector<av::Ref<av::SceneObject>> plane_specifications;
    /// The life-cash dialog.
    av::Ref<av::SceneObject> ad_life_dialogue;
    /// The store panel itself.
    av::Ref<av::SceneObject> store_dialogue;
    /// The control that leads on to level selection.
    av::Ref<av::SceneObject> select_to_level;
    av::Ref<av::Label> plane_Price;
    /// Price of each aircraft, index = aircraft number; slot 0 is shown for the free one.
    std::vector<int> prices_Val;
    /// The owned badge.
    av::Ref<av::SceneObject> owned;
    /// The price panel with the buy control.
    av::Ref<av::SceneObject> price_container;
    /// The cash labels of the front end's panels (three).
    std::vector<av::Ref<av::Label>> cash_Menu;

private:
    /// Cash as last read from "p_Cash".
    int cash = 0;
    /// 1 = aircraft k is owned. Slot 0 is never set: aircraft 0 is always owned.
    std::array<int, 7> owned_Plane{};

public:
    /// The not-enough-cash alert, and the object carrying its label.
    av::Ref<av::SceneObject> alert_cash;
    av::Ref<av::SceneObject> cash_not_enough;
    av::Ref<av::Label> life_cash_menu;
    av::Ref<av::Label> life_cash_Store;
    av::Ref<av::Label> life_cash_Levels;

private:
    /// Life cash as held by the store; also the life cash a new installation starts with.
    int health_val = game::pref::health_Index.default_value;

public:
    /// The cash offer dialog.
    av::Ref<av::SceneObject> inapp_cash_dialogue;
    static inline av::Ref<Store_Manager> instance;
    /// Arrows to the next and the previous aircraft.
    av::Ref<av::SceneObject> next;
    av::Ref<av::SceneObject> previous;
    /// Local time of the latest refill check.
    static inline av::LocalDateTime thisTime{};
    /// The refill anchor: local time of the latest refill (or of the first run).
    static inline av::LocalDateTime lastTime{};
    /// thisTime − lastTime of the latest check.
    static inline std::chrono::seconds diffTime{};
    /// Debugging switch: mark aircraft 1 to 4 as owned at creation.
    bool buy_All_plane = false;
    /// Set when a rewarded video for cash is asked for; cleared when one for
    /// life cash is asked for and when cash is granted.
    static inline bool coin_reward = false;

    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;

    // Browsing and buying.
    void Next_player();
    void Previous_player();
    void plane0_click();
    void plane1_click();
    void plane2_click();
    void plane3_click();
    void plane_selection();
    /// The price panel for aircraft `p_price`: price or owned badge.
    void plane_prices(int p_price);
    void plane_price_refresh();
    /// Shows only the details panel of aircraft `p_number`.
    void plane_acessaries(int p_number);
    void active_plane_acessaries();
    void buy_plane();
    void disable_Alert();
    /// Hides every aircraft display object except that of `execpt_p_number`.
    void deactive_players(int execpt_p_number);
    /// Leaving the store: an aircraft on show that is not owned gives way to aircraft 0.
    void enable_plane_OnBack();
    /// Opens level selection, pre-selecting the level a returning player came from.
    void select_level_dialogue();
    void click_sound();

    // Balances, refill and offer dialogs (Store_Manager_balances.cpp).
    /// Adds `bar_Number` to the life cash (saturating), stores it, refreshes labels and dialog.
    void Update_Life(int bar_Number);
    /// The timed refill: 10000 per whole six minutes since the anchor, 1 … 3 periods.
    void caluculate_Time_for_bonus();
    void reward_life();
    void reward_life_Bundle1();
    void reward_life_Bundle2();
    void Show_ad_life_dialogue();
    void close_ad_life_dialogue();
    void close_Purchase_life_dialogue();
    void buy_life_From_View_add();
    void buy_Coins_From_View_add();
    /// Adds `pass_coins` to the stored cash (saturating) and flushes the preference store.
    void Update_Cash(int pass_coins);
    void inapp_cash();
    void close_inapp_dialogue();

    static void bind(av::Binder<Store_Manager>& b);

private:
    /// Creation steps of the balances: seeding "health_Index", "p_Cash", "lastTime".
    void seed_balances();
    /// First-frame steps of the balances: the anchor, the life-cash labels and dialog.
    void show_life_cash();
    void show_health_val();
    /// Makes `t` the refill anchor and stores it under "lastTime".
    void store_anchor(av::LocalDateTime t);
};
