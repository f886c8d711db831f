// The preference keys' accessors keep the store's rules: seeding writes only
// a missing key, loading copies only a stored one, and missing keys read 0 / "".
#include <gtest/gtest.h>

#include "game/common/pref_keys.h"

namespace {

namespace pref = game::pref;

TEST(PrefKeysTest, SeedWritesOnlyAMissingKey) {
    av::Prefs prefs;
    pref::seed(prefs, pref::p_Cash);
    pref::seed(prefs, pref::AdStatus);
    EXPECT_EQ(prefs.get_int("p_Cash"), 10000);
    EXPECT_EQ(prefs.get_string("AdStatus"), "true");

    pref::set(prefs, pref::p_Cash, 7);
    pref::seed(prefs, pref::p_Cash);
    pref::seed(prefs, pref::health_Index, 1000000);  // a seeder with its own first value
    EXPECT_EQ(pref::get(prefs, pref::p_Cash), 7);
    EXPECT_EQ(pref::get(prefs, pref::health_Index), 1000000);
}

TEST(PrefKeysTest, LoadLeavesTheValueWhileTheKeyIsMissing) {
    av::Prefs prefs;
    int sound = pref::SFX.default_value;
    pref::load(prefs, pref::SFX, sound);
    EXPECT_EQ(sound, 1);
    EXPECT_EQ(pref::get(prefs, pref::SFX), 0);  // the store's own reading of a missing key
    EXPECT_FALSE(pref::has(prefs, pref::SFX));
    prefs.set_int("SFX", 0);
    pref::load(prefs, pref::SFX, sound);
    EXPECT_EQ(sound, 0);
}

TEST(PrefKeysTest, AircraftKeysAreOneToSix) {
    EXPECT_EQ(pref::plane(0), nullptr);
    EXPECT_EQ(pref::plane(1)->name, "plane_1");
    EXPECT_EQ(pref::plane(6)->name, "plane_6");
    EXPECT_EQ(pref::plane(7), nullptr);
}

}  // namespace
