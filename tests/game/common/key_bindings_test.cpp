// The key bindings as the preference store keeps them: defaults, what a bad
// stored value reads as, swaps and moves between actions, and the reset.

#include "game/common/key_bindings.h"

#include <algorithm>
#include <set>
#include <variant>

#include <gtest/gtest.h>

namespace game::keys {
namespace {

// EXPECT and not ASSERT, because GoogleTest's fatal checks need a function that returns void.
const KeyAction& action(std::string_view name) {
    const KeyAction* a = find_action(name);
    EXPECT_NE(a, nullptr) << name;
    return *a;
}

TEST(KeyBindings, TheDefaultsAreKeysThatCanBeBoundAndNoKeyIsTwoActions) {
    std::set<std::string_view> seen;
    for (const KeyAction& a : actions) {
        for (std::string_view key : a.defaults) {
            // An empty default means a slot without a key. Several actions may have one, so it
            // must not enter the set that looks for duplicates.
            if (key.empty()) continue;
            EXPECT_TRUE(av::is_bindable_key(key)) << a.name << ": " << key;
            EXPECT_TRUE(seen.insert(key).second) << key << " is the default of two actions";
        }
        // An action names a button exactly when its control is Button; stick, throttle and similar
        // controls leave the first button name empty.
        EXPECT_EQ(a.control == av::KeyControl::Button, !a.buttons[0].empty()) << a.name;
    }
}

// An empty string is a valid stored value that means no key, so it does not fall back to the
// default. A number, an unknown name, a wrong case or Escape reads as the default G and reports a
// fault.
TEST(KeyBindings, ABadStoredValueReadsAsTheDefaultAndSaysWhy) {
    struct Case {
        const char* what;
        av::PrefValue stored;
        const char* fault;  // a part of the line; null: none
    };
    const Case cases[] = {
        {"a key's name", std::string("J"), nullptr},
        {"no key", std::string(""), nullptr},
        {"a number", 74, "\"key_gear\" holds the number 74, not a key's name; GEAR keeps its default G"},
        {"a name of no key", std::string("Jx"), "\"key_gear\" holds \"Jx\", which is no key that can be bound"},
        {"Escape, always the back key", std::string("Escape"), "holds \"Escape\", which is no key"},
        {"the wrong case", std::string("j"), "holds \"j\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        av::Prefs prefs;
        // The store keeps a value's type, so the number has to go in as an int to test what the
        // reader does with one.
        if (const int* n = std::get_if<int>(&c.stored)) {
            prefs.set_int("key_gear", *n);
        } else {
            prefs.set_string("key_gear", std::get<std::string>(c.stored));
        }
        // A leftover text shows that bound_key clears the fault when the value is good, and does
        // not merely leave it alone.
        std::string fault = "stale";
        const std::string key = bound_key(prefs, action("gear"), 0, &fault);
        std::vector<std::string> faults;
        // This reads every action from the same store. The other keys are missing, which is no
        // fault, so the list holds the gear's line alone, worded as bound_key words it.
        key_bindings(prefs, &faults);
        if (!c.fault) {
            EXPECT_EQ(key, std::get<std::string>(c.stored));
            EXPECT_EQ(fault, "");
            EXPECT_TRUE(faults.empty());
        } else {
            EXPECT_EQ(key, "G");
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults[0], fault);
        }
    }
}

// One key makes one binding per button of its action, so P yields two: PauseButton and
// ResumeButton. Space, stored in the second slot, yields the same two.
TEST(KeyBindings, TheDesktopInputGetsEveryKeyAndEachButtonItPresses) {
    av::Prefs prefs;
    prefs.set_string("key_pause_alt", "Space");
    const std::vector<av::KeyBinding> b = key_bindings(prefs);
    auto has = [&](const av::KeyBinding& x) { return std::find(b.begin(), b.end(), x) != b.end(); };
    EXPECT_TRUE(has({"Up", av::KeyControl::StickUp, ""}));
    EXPECT_TRUE(has({"W", av::KeyControl::StickUp, ""}));
    EXPECT_TRUE(has({"PageUp", av::KeyControl::ThrottleUp, ""}));
    EXPECT_TRUE(has({"F11", av::KeyControl::FullScreen, ""}));
    for (const char* key : {"P", "Space"}) {
        EXPECT_TRUE(has({key, av::KeyControl::Button, "PauseButton"})) << key;
        EXPECT_TRUE(has({key, av::KeyControl::Button, "ResumeButton"})) << key;
    }
    // A slot without a key must produce no binding at all, not one with an empty name.
    EXPECT_TRUE(std::none_of(b.begin(), b.end(), [](const av::KeyBinding& x) { return x.key.empty(); }));
}

// The steps build on each other in one store. rebind returns the slot that held the key before,
// and that slot receives whatever the target slot held, so no key ends up on two actions.
TEST(KeyBindings, AKeyOfAnotherActionSwapsOrMovesAndTheResetUndoesIt) {
    av::Prefs prefs;
    // Another action's key: the two swap.
    std::optional<Slot> other = rebind(prefs, action("brake"), 0, "G");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->action, &action("gear"));
    EXPECT_EQ(bound_key(prefs, action("brake"), 0), "G");
    // The gear receives H, the key the brake gave up.
    EXPECT_EQ(bound_key(prefs, action("gear"), 0), "H");
    // Into a slot with no key: the other slot is left with none.
    other = rebind(prefs, action("gear"), 1, "W");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->action, &action("stick_up"));
    EXPECT_EQ(bound_key(prefs, action("gear"), 1), "W");
    EXPECT_EQ(bound_key(prefs, action("stick_up"), 1), "");
    // The action's own other key: its two keys change places.
    other = rebind(prefs, action("gear"), 0, "W");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->action, &action("gear"));
    EXPECT_EQ(bound_key(prefs, action("gear"), 0), "W");
    EXPECT_EQ(bound_key(prefs, action("gear"), 1), "H");
    // A free key, and one that cannot be bound.
    EXPECT_FALSE(rebind(prefs, action("camera"), 0, "F5"));
    EXPECT_EQ(bound_key(prefs, action("camera"), 0), "F5");
    // The result is empty both for a free key that was bound and for a key that was refused, so
    // the binding has to be read back to tell the two apart.
    EXPECT_FALSE(rebind(prefs, action("camera"), 0, "Escape"));
    EXPECT_EQ(bound_key(prefs, action("camera"), 0), "F5");

    reset_keys(prefs);
    for (const KeyAction& a : actions) {
        // Goes through all slots, since the steps above changed second slots and cleared one as
        // well.
        for (int slot = 0; slot < kSlots; ++slot) {
            EXPECT_EQ(bound_key(prefs, a, slot), a.defaults[static_cast<std::size_t>(slot)]) << pref_key(a, slot);
        }
    }
}

}  // namespace
}  // namespace game::keys
