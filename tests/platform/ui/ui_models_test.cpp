/*
 * Checks how slider, image and label components store and report their values, without laying
 * anything out or sending touches. Tables of cases feed ordinary, out-of-range, NaN and infinite
 * numbers through the setters and compare what is read back. The same fields are also written and
 * read through the class registry, where values travel as JSON and a set returns an error text
 * that is empty on success. Components reached by name are created on an object in a fresh world,
 * so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/services.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace av {
namespace {

// Comparisons with NaN are false, so a clamp made only of less-than tests can let it through; the
// tables therefore expect an ordinary number for it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Finds the class first, then the field within it. Both names must be registered, because the
// result is dereferenced; the failure message tells which lookup missed.
const FieldInfo& field(const char* class_name, const char* name) {
    const ClassInfo* info = ClassRegistry::instance().find(class_name);
    EXPECT_NE(info, nullptr) << class_name;
    const FieldInfo* f = info ? info->find_field(name) : nullptr;
    EXPECT_NE(f, nullptr) << class_name << "." << name;
    return *f;
}

TEST(SliderTest, ValueIsClampedIntoTheRange) {
    struct Case {
        const char* name;
        float min_value, max_value, set, expected;
    };
    // Reversed bounds are taken as the span between them: with min 1 and max 0, setting 2 reads 1
    // and setting -1 reads 0. A NaN bound counts as its default, so 0..NaN acts as 0..1 and 3
    // reads 1.
    const std::vector<Case> cases = {
        {"inside", 0, 1, 0.25f, 0.25f},
        {"below", 0, 1, -2, 0},
        {"above", 0, 1, 7, 1},
        {"at the ends", 0, 1, 1, 1},
        {"wider range", -10, 10, 12, 10},
        {"NaN reads as the low end", 2, 5, kNaN, 2},
        {"infinity", 0, 1, kInf, 1},
        {"minus infinity", 0, 1, -kInf, 0},
        {"min above max spans both", 1, 0, 2, 1},
        {"min above max, below", 1, 0, -1, 0},
        {"min above max, inside", 5, -5, 3, 3},
        {"empty range", 3, 3, 9, 3},
        {"NaN bound falls back to its default", kNaN, kNaN, 0.5f, 0.5f},
        {"NaN max bound", 0, kNaN, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider s;
        s.min_value = c.min_value;
        s.max_value = c.max_value;
        s.set_value(c.set);
        EXPECT_EQ(s.value(), c.expected);
        // The empty range 3..3 matters here: a plain (value - min) / (max - min) would be 0 / 0,
        // and the resulting NaN would fail both comparisons.
        EXPECT_GE(s.normalized_value(), 0.0f);
        EXPECT_LE(s.normalized_value(), 1.0f);
    }
}

// The number written is kept unclamped and limited on each read, so the order in which range and
// value are set does not matter.
TEST(SliderTest, RangeSetAfterTheValueStillClampsWhatIsRead) {
    Slider s;
    s.set_value(5);  // against the default range 0..1 this reads as 1 ...
    EXPECT_EQ(s.value(), 1.0f);
    s.max_value = 10;  // ... and a scene that sets the range afterwards gets the value it wrote
    EXPECT_EQ(s.value(), 5.0f);
    s.max_value = 2;
    EXPECT_EQ(s.value(), 2.0f);
    EXPECT_FLOAT_EQ(s.normalized_value(), 1.0f);
    s.set_value(0.5f);
    // 0.5 in the range 0..2 is a quarter of the way along.
    EXPECT_FLOAT_EQ(s.normalized_value(), 0.25f);
}

TEST(SliderTest, ValueByNameClampsToo) {
    av::app::StandaloneWorld world;
    Slider& s = world.create_object("Throttle").add_component<Slider>();
    const FieldInfo& value = field("Slider", "value");
    EXPECT_EQ(value.set(&s, 3.5, {}), "");
    EXPECT_EQ(value.get(&s), 1.0);
    EXPECT_EQ(value.set(&s, 0.25, {}), "");
    EXPECT_EQ(value.get(&s), 0.25);
    EXPECT_EQ(s.value(), 0.25f);
    EXPECT_NE(value.set(&s, "fast", {}), "");
    EXPECT_EQ(s.value(), 0.25f);  // a bad value changes nothing

    // The stored 0.25 now lies above the new maximum, so reading by name gives 0.2. It is compared
    // as a float because 0.2 has no exact binary form.
    EXPECT_EQ(field("Slider", "max_value").set(&s, 0.2, {}), "");
    EXPECT_FLOAT_EQ(value.get(&s).get<float>(), 0.2f);
}

TEST(ImageTest, FillIsAlwaysWithinZeroAndOne) {
    struct Case {
        const char* name;
        float set, expected;
    };
    const std::vector<Case> cases = {
        {"inside", 0.4f, 0.4f}, {"zero", 0, 0},       {"one", 1, 1},          {"below", -0.5f, 0},
        {"above", 1.5f, 1},     {"NaN", kNaN, 0},     {"infinity", kInf, 1},  {"minus infinity", -kInf, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        av::app::StandaloneWorld world;
        Image& image = world.create_object("Gauge").add_component<Image>();
        image.set_fill(c.set);
        EXPECT_EQ(image.fill(), c.expected);

        // No case expects 0.5, so a set by name that did nothing would show up below.
        image.set_fill(0.5f);
        ASSERT_EQ(field("Image", "fill").set(&image, c.set, {}), "");  // by name: the same setter
        EXPECT_EQ(image.fill(), c.expected);
    }
}

TEST(ImageTest, DefaultsAndFieldsByName) {
    av::app::StandaloneWorld world;
    Image& image = world.create_object("Bar").add_component<Image>();
    EXPECT_EQ(image.fill(), 1.0f);
    EXPECT_EQ(image.color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(image.fill_method, Image::FillMethod::None);
    EXPECT_TRUE(image.sprite.empty());

    EXPECT_EQ(field("Image", "fill_method").set(&image, "radial360", {}), "");
    EXPECT_EQ(image.fill_method, Image::FillMethod::Radial360);
    EXPECT_EQ(field("Image", "fill_method").get(&image), "radial360");
    // A refused name gets an error that lists accepted ones, and the earlier value stays.
    const std::string bad = field("Image", "fill_method").set(&image, "diagonal", {});
    EXPECT_NE(bad.find("horizontal"), std::string::npos) << bad;
    // Enum fields take names only; a number is refused.
    EXPECT_NE(field("Image", "fill_method").set(&image, 1, {}), "");
    EXPECT_EQ(image.fill_method, Image::FillMethod::Radial360);

    EXPECT_EQ(field("Image", "sprite").set(&image, "fuel_bar", {}), "");
    EXPECT_EQ(image.sprite, "fuel_bar");
    EXPECT_EQ(field("Image", "color").set(&image, nlohmann::json{1, 0, 0, 0.5}, {}), "");
    EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 0.5f));
    // Writing the other fields has left the fill at its default.
    EXPECT_EQ(field("Image", "fill").get(&image), 1.0);
}

TEST(LabelTest, TextAndFontSizeByName) {
    av::app::StandaloneWorld world;
    Label& label = world.create_object("Score").add_component<Label>();
    EXPECT_EQ(field("Label", "text").set(&label, "CASH: 10", {}), "");
    EXPECT_EQ(label.text, "CASH: 10");
    EXPECT_EQ(field("Label", "font_size").set(&label, 32, {}), "");
    EXPECT_EQ(label.font_size, 32);
}

}  // namespace
}  // namespace av
