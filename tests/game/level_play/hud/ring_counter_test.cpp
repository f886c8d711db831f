// The HUD's ring counter: the count of rings passed, the distance to the
// next ring still to fly through (not one already passed, not one hidden),
// where to land once all are passed, and the pulse when a ring is passed.
#include <gtest/gtest.h>

#include "app/services.h"
#include "game/level_play/Game_Manager.h"
#include "game/level_play/hud/RingCounter.h"
#include "game/route/Follow_Checkpoints.h"
#include "game/route/destroy_this.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RingCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        av::reset_shared_state();
        Game_Manager& gm = world.create_object("GameManager").add_component<Game_Manager>();
        gm.player = &world.create_object("Plane");
        route = &world.create_object("Route").add_component<Follow_Checkpoints>();
        for (int i = 0; i < 3; ++i) {
            av::SceneObject& ring = world.create_object("Checkpoint" + std::to_string(i), &route->object());
            ring.transform().set_local_position({0.0f, 0.0f, 100.0f * static_cast<float>(i + 1)});
            rings[i] = &ring.add_component<destroy_this>();
            route->checkpoints.push_back(&ring);
        }
        av::SceneObject& hud = world.create_object("RingCounter");
        label = &hud.add_component<av::Label>();
        distance = &world.create_object("RingDistance").add_component<av::Label>();
        counter = &hud.add_component<RingCounter>();
        counter->route = route;
        counter->distance = distance;
    }

    void pass(int i) {
        rings[i]->play_once = false;
        Game_Manager::sprite_obj_count += 1;
    }

    av::app::StandaloneWorld world;
    Follow_Checkpoints* route = nullptr;
    destroy_this* rings[3] = {};
    av::Label* label = nullptr;
    av::Label* distance = nullptr;
    RingCounter* counter = nullptr;
};

TEST_F(RingCounterTest, CountsPassedRingsAndMeasuresToTheNextOneOnShow) {
    world.step(kFrame);
    EXPECT_EQ(label->text, "RING 0 / 3");
    EXPECT_EQ(distance->text, "NEXT RING 100 m");

    pass(0);
    rings[1]->object().set_active(false);  // not yet revealed: the next one on show counts
    world.step(kFrame);
    EXPECT_EQ(label->text, "RING 1 / 3");
    EXPECT_EQ(distance->text, "NEXT RING 300 m");

    pass(2);
    world.remove(rings[0]->object());  // a passed ring goes a second later
    world.step(kFrame);
    EXPECT_EQ(label->text, "RING 2 / 3");
    EXPECT_EQ(distance->text, "");  // nothing left on show to fly to

    pass(1);
    world.step(kFrame);
    EXPECT_EQ(label->text, "RING 3 / 3");
    EXPECT_EQ(distance->text, counter->land_text);
}

TEST_F(RingCounterTest, APassedRingPulsesTheCountOnce) {
    world.step(kFrame);
    EXPECT_FLOAT_EQ(counter->transform().local_scale().x, 1.0f);
    pass(0);
    world.step(kFrame);
    EXPECT_GT(counter->transform().local_scale().x, 1.3f);
    for (int i = 0; i < 60; ++i) world.step(kFrame);
    EXPECT_FLOAT_EQ(counter->transform().local_scale().x, 1.0f);
}

}  // namespace
