// Graphics presets: their names, what Auto picks, and which choice a run
// draws with (the command line, the stored preference, else Auto).

#include "app/graphics_settings.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace av::app {
namespace {

TEST(GraphicsPreset, NamesReadInAnyCaseAndOthersAreRefused) {
    // Each preset must survive the trip through its own name, so one whose printed name the reader
    // does not know fails here.
    for (GraphicsPreset p : {GraphicsPreset::Auto, GraphicsPreset::Low, GraphicsPreset::Medium, GraphicsPreset::High}) {
        EXPECT_EQ(preset_from_name(preset_name(p)), p);
    }
    EXPECT_EQ(preset_from_name("LOW"), GraphicsPreset::Low);
    EXPECT_EQ(preset_from_name("High"), GraphicsPreset::High);
    // The reader takes whole names only: "low " shows that a trailing space is not trimmed, and
    // "0" that a number does not stand for a preset.
    for (const char* bad : {"", "ultra", "low ", "0"}) EXPECT_EQ(preset_from_name(bad), std::nullopt) << bad;
}

TEST(GraphicsPreset, AutoPicksByRendererAndCores) {
    struct Case {
        bool software;
        unsigned cores;
        GraphicsPreset expected;
    };
    // Cores count only with a software renderer, where the step from Low to Medium lies between 7
    // and 8; without one, a single core still gets High.
    const Case cases[] = {
        {false, 1, GraphicsPreset::High},   {false, 16, GraphicsPreset::High}, {true, 1, GraphicsPreset::Low},
        {true, 2, GraphicsPreset::Low},     {true, 7, GraphicsPreset::Low},    {true, 8, GraphicsPreset::Medium},
        {true, 15, GraphicsPreset::Medium},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(auto_preset(c.software, c.cores), c.expected) << c.software << " " << c.cores;
    }
}

TEST(GraphicsPreset, LowDrawsLessThanMediumAndMediumLessThanHigh) {
    const DrawQuality low = draw_quality_of(GraphicsPreset::Low);
    const DrawQuality medium = draw_quality_of(GraphicsPreset::Medium);
    const DrawQuality high = draw_quality_of(GraphicsPreset::High);
    EXPECT_FALSE(low.sky_dome);
    EXPECT_FALSE(low.water_shading);
    EXPECT_TRUE(high.sky_dome && high.water_shading);
    EXPECT_EQ(high.view_distance, 1.0f);
    EXPECT_EQ(high.detail_coarser, 0);
    EXPECT_LT(low.view_distance, medium.view_distance);
    EXPECT_LT(medium.view_distance, high.view_distance);
}

TEST(GraphicsPreset, TheCommandLineBeatsTheStoredChoiceWhichBeatsAuto) {
    Prefs prefs;
    // The log may already hold lines from earlier tests, so each search below begins at this
    // length.
    const std::size_t start = log().lines().size();
    EXPECT_EQ(resolve_graphics_preset(prefs, std::nullopt, true, 2), GraphicsPreset::Low);
    EXPECT_TRUE(log().contains("RENDER: graphics preset low (auto: software renderer, 2 cores)", start));

    prefs.set_string(kGraphicsPresetKey, "Medium");
    EXPECT_EQ(resolve_graphics_preset(prefs, std::nullopt, true, 2), GraphicsPreset::Medium);
    EXPECT_TRUE(log().contains("RENDER: graphics preset medium (from the preferences)", start));
    EXPECT_EQ(resolve_graphics_preset(prefs, GraphicsPreset::High, true, 2), GraphicsPreset::High);
    EXPECT_TRUE(log().contains("RENDER: graphics preset high (from the command line)", start));
    // The preferences still hold "Medium" here. Auto on the command line overrides that too and
    // picks by the machine: with no software renderer that is High, whatever the 2 cores.
    EXPECT_EQ(resolve_graphics_preset(prefs, GraphicsPreset::Auto, false, 2), GraphicsPreset::High);

    prefs.set_string(kGraphicsPresetKey, "ultra");
    // An unknown stored name does not fail the run: it is logged and the choice falls to Auto,
    // which gives High for a hardware renderer.
    EXPECT_EQ(resolve_graphics_preset(prefs, std::nullopt, false, 4), GraphicsPreset::High);
    EXPECT_TRUE(log().contains("RENDER: the stored graphics preset \"ultra\" is none of auto, low, medium, high; using auto", start));
}

}  // namespace
}  // namespace av::app
