/*
 * Shows one setting and steps it; `key` is looked up first among the ranged settings, then among
 * the choices. A ranged value stops at its ends, while a choice wraps round. `move` stores and
 * saves the new value, then rebuilds the text from the preferences through `shown`, so the label
 * shows what was stored.
 */
#include "game/front_end/settings/SettingRow.h"

#include <algorithm>
#include <cctype>

#include "game/common/pref_keys.h"
#include "game/sound/PlaySound.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace {

std::string choice_text(std::string_view name) {
    if (name == "fullscreen") return "FULL SCREEN";
    std::string text;
    for (char c : name) {
        if (c == 'x') {
            text += " x ";  // a size, "1280x720"
        } else {
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return text;
}

}  // namespace

void SettingRow::on_activated() {
    if (value) value->text = shown();
}

std::string SettingRow::shown() const {
    const av::Prefs& prefs = world().prefs();
    if (const auto* k = game::pref::ranged_setting(key)) {
        const int v = game::pref::get(prefs, *k);
        if (k->low == 0 && k->high == 1) return v ? "ON" : "OFF";
        return std::to_string(v) + unit;
    }
    if (const auto* k = game::pref::choice_setting(key)) return choice_text(game::pref::get(prefs, *k));
    return "?";
}

void SettingRow::move(int direction) {
    av::Prefs& prefs = world().prefs();
    if (const auto* k = game::pref::ranged_setting(key)) {
        const int v = game::pref::get(prefs, *k);
        // A setting with just two values moves by 1 whatever `step` says; elsewhere a step below 1
        // counts as 1.
        const int by = k->high - k->low == 1 ? 1 : std::max(step, 1);
        // From 95 in a range of 0 to 100, a step of 10 stops at 100.
        game::pref::set(prefs, *k, std::clamp(v + direction * by, k->low, k->high));
    } else if (const auto* c = game::pref::choice_setting(key)) {
        const std::string v = game::pref::get(prefs, *c);
        const auto n = static_cast<int>(c->choices.size());
        // A stored value that is not in the list gives `n`, one past the end, which the remainder
        // below brings back into range.
        const auto at = static_cast<int>(std::find(c->choices.begin(), c->choices.end(), v) - c->choices.begin());
        // A C++ remainder keeps the sign: one back from 0 among 3 choices, -1 % 3 is -1, and
        // adding 3 gives 2, the last choice.
        game::pref::set(prefs, *c, std::string(c->choices[static_cast<std::size_t>(((at + direction) % n + n) % n)]));
    } else {
        av::log().write("SETTINGS: [" + object().name() + "] no setting is called \"" + key + "\"");
        return;
    }
    prefs.save();
    if (value) value->text = shown();
    if (PlaySound::instance) PlaySound::instance->PlayButtonSound();
}

std::string SettingRow::check_fields() const {
    if (game::pref::ranged_setting(key) || game::pref::choice_setting(key)) return {};
    return "no setting is called \"" + key + "\" (game/common/pref_keys.h)";
}

void SettingRow::next() { move(1); }
void SettingRow::previous() { move(-1); }

void SettingRow::bind(av::Binder<SettingRow>& b) {
    b.field("key", &SettingRow::key);
    b.field("step", &SettingRow::step);
    b.field("unit", &SettingRow::unit);
    b.field("value", &SettingRow::value);
    b.method("next", &SettingRow::next);
    b.method("previous", &SettingRow::previous);
}

AV_REGISTER_COMPONENT(SettingRow)
