// The route's guidance effects: the direction indicator's angle, the two-part
// arrow and the blinking sprite on their timed steps, and the self-removing
// effect object.
#include <cmath>

#include <gtest/gtest.h>

#include "game/route/animateArrow.h"
#include "game/route/blink.h"
#include "game/route/destroyThis.h"
#include "game/route/indictorDir.h"
#include "platform/ui/image.h"
#include "tests/game/route/route_fixture.h"

namespace {

using route_test::kFrame;
using route_test::RouteFixture;

/// An angle in degrees wrapped into −180..180, so 359.9999 and 0 compare equal.
float wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

// Steps small scenes frame by frame and compares the route's guidance effects with angles and
// times worked out by hand. The indicator tests place an aircraft and rotated targets, step the
// world and read back both the stored angle and the resulting rotation. The blink and removal
// tests stop shortly before and shortly after a step is due, so a timer that is early or late
// fails. Frame times add up across successive run() calls, so inserting or changing one moves all
// later checks of that test.
class ArrowIndicatorTest : public RouteFixture {
protected:
    // Adds a new indicator on every call and leaves its targets empty for the test to fill. In the
    // table test the indicators of earlier rows stay in the world, so the checks read the one
    // returned for the current row.
    indictorDir& indicator() {
        av::SceneObject& o = world.create_object("Indicator");
        auto& d = o.add_component<indictorDir>();
        d.player_obj.reset(&aircraft);
        return d;
    }
    av::SceneObject& target(float heading) {
        av::SceneObject& t = world.create_object("Target");
        t.transform().set_euler({0.0f, heading, 0.0f});
        return t;
    }

    // Created while the fixture is constructed, after the base class's world and before SetUp
    // runs.
    av::SceneObject& aircraft = world.create_object("Aircraft");
};

TEST_F(ArrowIndicatorTest, TurnsAboutZByTheAngleFromTheAircraftPositionToTheTargetFacing) {
    struct Case {
        glm::vec3 aircraft;
        float target_heading;
        float angle;
        float z;
    };
    // The angle lies between the aircraft's position, taken as a vector from the origin, and the
    // target's forward direction: +z at heading 0, +x at heading 90. The z rotation is that angle
    // minus 90, wrapped to 0..360. Aircraft (3, 0, 3) with heading 0 gives 45, and 45 - 90 = -45,
    // which is 315.
    const Case cases[] = {
        {{1, 0, 0}, 0, 90, 0},      {{0, 0, 5}, 0, 0, 270},      {{0, 0, -5}, 0, 180, 90},
        {{3, 0, 3}, 0, 45, 315},    {{3, 0, 3}, 90, 45, 315},    {{-2, 0, 0}, 90, 180, 90},
        {{0, 4, 0}, 0, 90, 0},      {{0, 0, 0}, 0, 0, 270},  // at the origin: no direction, angle 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "aircraft (" << c.aircraft.x << ", " << c.aircraft.y << ", "
                                          << c.aircraft.z << "), target heading " << c.target_heading);
        aircraft.transform().set_position(c.aircraft);
        indictorDir& d = indicator();
        d.targets.emplace_back(&target(c.target_heading));
        world.step(kFrame);

        EXPECT_EQ(d.player, c.aircraft);
        EXPECT_NEAR(d.angleVal, c.angle, 1e-3f);
        const glm::vec3 euler = d.transform().euler();
        EXPECT_NEAR(wrapped(euler.z - c.z), 0.0f, 1e-3f);
        EXPECT_NEAR(wrapped(euler.x), 0.0f, 1e-3f) << "no tilt about x";
        EXPECT_NEAR(wrapped(euler.y), 0.0f, 1e-3f) << "no tilt about y";
    }
}

TEST_F(ArrowIndicatorTest, TheLastTargetDecidesAndMissingOnesAreSkipped) {
    aircraft.transform().set_position({0, 0, 5});
    indictorDir& d = indicator();
    d.targets.emplace_back(&target(90));   // 90°
    d.targets.emplace_back(&target(180));  // 180°
    // The empty entry comes last on purpose: the deciding target is the last one that exists, not
    // the last slot. Its angle of 180 gives a z rotation of 180 - 90 = 90.
    d.targets.emplace_back(nullptr);
    world.step(kFrame);
    EXPECT_NEAR(d.angleVal, 180.0f, 1e-3f);
    EXPECT_NEAR(wrapped(d.transform().euler().z - 90.0f), 0.0f, 1e-3f);
}

TEST_F(ArrowIndicatorTest, WithoutTheAircraftTheLastPositionStays) {
    aircraft.transform().set_position({1, 0, 0});
    indictorDir& d = indicator();
    d.targets.emplace_back(&target(0));
    world.step(kFrame);
    // With the aircraft gone, the angle is still that of the remembered position (1, 0, 0) against
    // heading 0, which is 90.
    world.remove(aircraft);
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(d.player, glm::vec3(1, 0, 0));
    EXPECT_NEAR(d.angleVal, 90.0f, 1e-3f);
}

class ArrowBlinkTest : public RouteFixture {};

TEST_F(ArrowBlinkTest, TwoPartArrowSwapsHalvesEvery0_7s) {
    av::SceneObject& o = world.create_object("Arrow");
    auto& arrow = o.add_component<animateArrow>();
    auto& first = world.create_object("Arrow1", &o).add_component<av::Image>();
    auto& second = world.create_object("Arrow2", &o).add_component<av::Image>();
    arrow.Arrow1.reset(&first);
    arrow.Arrow2.reset(&second);

    // Both halves start enabled and stay so until the first step at 0.7 s; from then on exactly
    // one shows.
    run(0.65f);
    EXPECT_TRUE(first.enabled());
    EXPECT_TRUE(second.enabled());
    run(0.1f);  // 0.75 s: the first swap shows Arrow2 alone
    EXPECT_FALSE(first.enabled());
    EXPECT_TRUE(second.enabled());
    EXPECT_FALSE(arrow.isActive);
    // Swaps fall due at 0.7, 1.4 and 2.1 s, so the checks at 0.75, 1.45 and 2.15 s each land 0.05
    // s after one.
    run(0.7f);  // 1.45 s
    EXPECT_TRUE(first.enabled());
    EXPECT_FALSE(second.enabled());
    run(0.7f);  // 2.15 s
    EXPECT_FALSE(first.enabled());
    EXPECT_TRUE(second.enabled());
}

TEST_F(ArrowBlinkTest, SpriteBlinksEvery0_27sOnlyWhileShown) {
    av::SceneObject& o = world.create_object("Blinker");
    auto& sprite = o.add_component<av::Image>();
    o.add_component<blink>();

    run(0.25f);
    EXPECT_TRUE(sprite.enabled());
    run(0.05f);  // 0.30 s
    EXPECT_FALSE(sprite.enabled());
    run(0.27f);  // 0.57 s
    EXPECT_TRUE(sprite.enabled());

    o.set_active(false);
    // Steps at 0.81, 1.08 and 1.35 s fall into this stretch. Three is an odd number, so if they
    // were applied while hidden the sprite would end up disabled.
    run(0.81f);  // three steps due while hidden
    EXPECT_TRUE(sprite.enabled());
    o.set_active(true);
    // Reaches about 1.65 s, past the step due at 1.62 s, which is the first one to act again.
    run(0.27f);
    EXPECT_FALSE(sprite.enabled());
}

class RouteEffectTest : public RouteFixture {};

TEST_F(RouteEffectTest, EffectObjectRemovesItself6sAfterItsFirstFrame) {
    // One frame passes before the effect exists, so its 6 s cannot be confused with time counted
    // from the start of the world.
    world.step(kFrame);
    // The Ref turns false once the object is removed; a plain reference would dangle at the later
    // checks.
    av::Ref<av::SceneObject> effect(&world.create_object("Smoke"));
    effect->add_component<destroyThis>();
    world.create_object("Puff", effect.get());

    run(5.95f);
    EXPECT_TRUE(effect);
    run(0.1f);
    EXPECT_FALSE(effect);
    // The child has no removal component of its own, so it goes because its parent does.
    EXPECT_EQ(world.find("Puff"), nullptr);
}

}  // namespace
