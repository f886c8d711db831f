#pragma once
// Every key the game keeps in the preference store, declared once with its
// type and its default, and the typed accessors that every call site uses,
// so that a key's spelling, type and first value live in one place.
//
// A key's default is the value it is seeded with, or that its readers hold
// while it is missing. The accessors keep the store's own rules: a missing
// integer reads 0 and a missing text "" (`get`); only `set` and `seed` write.
//
// Two seeders differ from a default on purpose: a level scene entered while
// "health_Index" is missing seeds it with the level controller's `index`
// (1000000, not the store's 30000), and "lastTime" is seeded with the moment
// of the first visit to the store.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/prefs.h"

namespace game::pref {

template <class T>
struct Key {
    std::string_view name;
    T default_value;
};
using IntKey = Key<int>;
using TextKey = Key<std::string_view>;

inline constexpr TextKey AdStatus{"AdStatus", "true"};      // exactly "true" allows the gated ad requests
inline constexpr IntKey level_Unlocked{"level_Unlocked", 1};  // highest level number open for selection
inline constexpr IntKey level_played{"level_played", 0};      // levels whose entry gate has been passed
inline constexpr IntKey health_Index{"health_Index", 30000};  // the life cash
inline constexpr IntKey p_Cash{"p_Cash", 10000};              // the cash
inline constexpr TextKey lastTime{"lastTime", ""};            // the last timed life-cash refill (a local date and time)
inline constexpr IntKey Failed{"Failed", 0};                  // 1: the aircraft crashed in this flight
inline constexpr IntKey Demo{"Demo", 0};                      // 1: the throttle tutorial was completed once
inline constexpr IntKey SFX{"SFX", 1};                        // sound effects on (1) or off (0)
inline constexpr IntKey BackgroundSound{"BackgroundSound", 1};  // music on (1) or off (0)
inline constexpr TextKey GetReward{"GetReward", ""};          // "true" once a rewarded video paid out
inline constexpr IntKey Coins{"Coins", 0};                    // video rewards of the engine vendor's network
inline constexpr IntKey BRISKWAY_COINS{"BRISKWAY_COINS", 0};  // closed audience-network rewarded videos
inline constexpr IntKey Ghost{"Ghost", 1};                    // the level's best run flown beside the player (1) or not (0)

// Settings of our own, beside the game's. A stored value outside its range
// or its choices reads as the default.

/// An integer setting with its range.
struct RangedKey {
    std::string_view name;
    int default_value;
    int low;
    int high;
};
/// A text setting that is one of a few names.
struct ChoiceKey {
    std::string_view name;
    std::string_view default_value;
    std::span<const std::string_view> choices;
};

inline constexpr std::string_view preset_names[] = {"auto", "low", "medium", "high"};
inline constexpr std::string_view window_modes[] = {"window", "fullscreen"};  // fullscreen: borderless at the display's size
inline constexpr std::string_view window_sizes[] = {"1024x576", "1280x720", "1600x900", "1920x1080"};
inline constexpr ChoiceKey graphics_preset{"graphics_preset", "auto", preset_names};
inline constexpr ChoiceKey window_mode{"window_mode", "window", window_modes};
inline constexpr ChoiceKey window_size{"window_size", "1280x720", window_sizes};  // the window's size when not full screen
inline constexpr RangedKey master_volume{"master_volume", 100, 0, 100};  // percent of everything heard
inline constexpr RangedKey music_volume{"music_volume", 100, 0, 100};    // percent, on top of the music switch
inline constexpr RangedKey effects_volume{"effects_volume", 100, 0, 100};  // percent, on top of the sound switch
inline constexpr RangedKey stick_sensitivity{"stick_sensitivity", 100, 50, 150};  // percent deflection of keys and controller
inline constexpr RangedKey invert_pitch{"invert_pitch", 0, 0, 1};        // 1: up on the keys or stick pitches down

/// A setting of the settings screen by its name; null for another name.
inline const RangedKey* ranged_setting(std::string_view name) {
    for (const RangedKey* k : {&master_volume, &music_volume, &effects_volume, &stick_sensitivity, &invert_pitch}) {
        if (k->name == name) return k;
    }
    return nullptr;
}
inline const ChoiceKey* choice_setting(std::string_view name) {
    for (const ChoiceKey* k : {&graphics_preset, &window_mode, &window_size}) {
        if (k->name == name) return k;
    }
    return nullptr;
}

inline int get(const av::Prefs& prefs, const RangedKey& key) {
    const std::optional<av::PrefValue> stored = prefs.get(key.name);
    const int* v = stored ? std::get_if<int>(&*stored) : nullptr;
    return v && *v >= key.low && *v <= key.high ? *v : key.default_value;
}
inline std::string get(const av::Prefs& prefs, const ChoiceKey& key) {
    const std::string v = prefs.get_string(key.name);
    for (std::string_view c : key.choices) {
        if (v == c) return v;
    }
    return std::string(key.default_value);
}
inline void set(av::Prefs& prefs, const RangedKey& key, int value) { prefs.set_int(key.name, value); }
inline void set(av::Prefs& prefs, const ChoiceKey& key, std::string value) { prefs.set_string(key.name, std::move(value)); }

/// "plane_1" … "plane_6": 1 = aircraft k of the store is owned (aircraft 0
/// always is and has no key). Null outside 1 … 6.
inline const IntKey* plane(int k) {
    static constexpr IntKey keys[] = {{"plane_1", 0}, {"plane_2", 0}, {"plane_3", 0},
                                      {"plane_4", 0}, {"plane_5", 0}, {"plane_6", 0}};
    return k >= 1 && k <= 6 ? &keys[k - 1] : nullptr;
}

template <class T>
bool has(const av::Prefs& prefs, const Key<T>& key) {
    return prefs.has_key(key.name);
}

inline int get(const av::Prefs& prefs, const IntKey& key) { return prefs.get_int(key.name); }
inline std::string get(const av::Prefs& prefs, const TextKey& key) { return prefs.get_string(key.name); }

inline void set(av::Prefs& prefs, const IntKey& key, int value) { prefs.set_int(key.name, value); }
inline void set(av::Prefs& prefs, const TextKey& key, std::string value) {
    prefs.set_string(key.name, std::move(value));
}

/// Writes `value` while the key is missing.
inline void seed(av::Prefs& prefs, const IntKey& key, int value) {
    if (!has(prefs, key)) set(prefs, key, value);
}
inline void seed(av::Prefs& prefs, const TextKey& key, std::string value) {
    if (!has(prefs, key)) set(prefs, key, std::move(value));
}
/// Writes the key's default while it is missing.
inline void seed(av::Prefs& prefs, const IntKey& key) { seed(prefs, key, key.default_value); }
inline void seed(av::Prefs& prefs, const TextKey& key) { seed(prefs, key, std::string(key.default_value)); }

/// Copies the stored value into `into` when the key exists; leaves it otherwise.
inline void load(const av::Prefs& prefs, const IntKey& key, int& into) {
    if (has(prefs, key)) into = get(prefs, key);
}

}  // namespace game::pref
