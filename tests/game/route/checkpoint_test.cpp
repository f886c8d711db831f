// Checkpoints and their revealer: passes counted, one collection per
// checkpoint, removal a second later, hidden checkpoints revealed in route
// order, and the pass counter restarting when a revealed checkpoint first runs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level_play/Game_Manager.h"
#include "game/route/Follow_Checkpoints.h"
#include "game/route/destroy_this.h"
#include "game/sound/MyAudioSettings.h"
#include "game/sound/PlaySound.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "tests/game/route/route_fixture.h"

namespace {

using route_test::RouteFixture;

// Sends the aircraft through checkpoints by calling their trigger handler directly, so no flight
// or physics overlap is needed. A pass raises a static counter; the first pass of a checkpoint
// also collects it, which changes its look, plays its sounds, raises the controller's count and
// has the revealer show the next hidden entry. Checks on the counter depend on when frames run,
// because a revealed checkpoint sets it back to 0 in its first frame. The second fixture tests the
// revealer alone, on plain objects without checkpoint components.
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

/// A route of four checkpoints, entries 2 and 3 hidden, with its revealer, a
/// sound player and the aircraft.
class CheckpointTest : public RouteFixture {
protected:
    // The base SetUp has to run first, since it resets the static counters and instances that the
    // objects built here go on to use.
    void SetUp() override {
        RouteFixture::SetUp();
        aircraft.set_tag("Player");
        world.create_object("SoundPlayer").add_component<PlaySound>().collectSound = av::AudioClip{"collect", 1.0f};
        revealer = &world.create_object("Route").add_component<Follow_Checkpoints>();
        for (int i = 0; i < 4; ++i) {
            av::SceneObject& o = world.create_object("Checkpoint" + std::to_string(i));
            o.add_component<av::Image>().color = kRed;
            o.add_component<av::AudioSource>();
            o.add_component<av::BoxCollider>().is_trigger = true;
            auto& checkpoint = o.add_component<destroy_this>();
            checkpoint.this_number = i;
            checkpoint.clip = av::AudioClip{"chime", 1.0f};
            revealer->checkpoints.emplace_back(&o);
            objects.push_back(&o);
            // Hidden before the first world step, so entries 2 and 3 have not had their first
            // frame yet. That frame comes after they are revealed, which is what restarts the
            // counter in the later tests.
            if (i >= 2) o.set_active(false);
        }
        world.step(route_test::kFrame);  // first frames: revealer registered, sources looked up
    }

    av::SceneObject& object(int i) { return *objects[static_cast<std::size_t>(i)]; }
    destroy_this& checkpoint(int i) { return *object(i).get_component<destroy_this>(); }
    // Bypasses the collider, so a pass still arrives after the collection has disabled it.
    void pass(int i) { checkpoint(i).on_trigger_enter(aircraft); }

    // Counts recorded shots by clip name, since one collection plays two clips: "collect" through
    // the sound player and "chime" from the checkpoint.
    int plays_of(const std::string& clip) {
        int n = 0;
        for (const av::OneShot& shot : world.audio().one_shots()) n += shot.clip == clip ? 1 : 0;
        return n;
    }

    av::SceneObject& aircraft = world.create_object("Aircraft");
    Follow_Checkpoints* revealer = nullptr;
    // Raw pointers that are not cleared when a checkpoint is removed, about 1 s after its
    // collection. A test that runs that long must watch the object through a Ref instead.
    std::vector<av::SceneObject*> objects;
};

TEST_F(CheckpointTest, SeveralPassesCountEachButCollectOnce) {
    av::Ref<av::SceneObject> first(&object(0));
    pass(0);
    pass(0);

    // Read before any frame runs: the first pass has already revealed entry 2, whose first frame
    // would set the counter back to 0.
    EXPECT_EQ(destroy_this::CheckPoint_counter, 2);
    EXPECT_EQ(Game_Manager::sprite_obj_count, 1);
    EXPECT_EQ(object(0).get_component<av::Image>()->color, kWhite);
    EXPECT_FALSE(object(0).get_component<av::BoxCollider>()->enabled());
    EXPECT_EQ(plays_of("collect"), 1);
    EXPECT_EQ(plays_of("chime"), 1);

    run(0.95f);
    EXPECT_TRUE(first);
    run(0.1f);
    EXPECT_FALSE(first) << "removed 1 s after the collection";
}

TEST_F(CheckpointTest, AnotherTagIsNoPass) {
    av::SceneObject& bird = world.create_object("Bird");
    bird.set_tag("segull");
    checkpoint(0).on_trigger_enter(bird);
    // Longer than the 1 s after which a collected checkpoint is removed, so the checks below also
    // show that no removal was started.
    run(1.1f);

    EXPECT_EQ(destroy_this::CheckPoint_counter, 0);
    EXPECT_EQ(Game_Manager::sprite_obj_count, 0);
    EXPECT_EQ(object(0).get_component<av::Image>()->color, kRed);
    EXPECT_TRUE(object(0).get_component<av::BoxCollider>()->enabled());
    EXPECT_TRUE(checkpoint(0).play_once);
}

TEST_F(CheckpointTest, ChimeVolumeFollowsTheSoundEffectsSetting) {
    for (int setting : {1, 0}) {
        SCOPED_TRACE(setting);
        MyAudioSettings::soundEffects = setting;
        world.audio().clear_one_shots();
        // Setting 1 uses checkpoint 1 and setting 0 uses checkpoint 0. Passing the same one twice
        // would play no second chime, as it is collected once.
        pass(setting);  // a fresh checkpoint each round

        std::vector<float> volumes;
        for (const av::OneShot& shot : world.audio().one_shots()) {
            if (shot.clip == "chime") volumes.push_back(shot.volume);
        }
        // With setting 0 the list is one volume of 0, not an empty list: the chime is still
        // played, but silently.
        EXPECT_EQ(volumes, std::vector<float>{static_cast<float>(setting)});
    }
}

TEST_F(CheckpointTest, CollectingRevealsTheHiddenCheckpointsInOrderAndRestartsTheCounter) {
    pass(0);
    EXPECT_TRUE(object(2).active_self());
    EXPECT_FALSE(object(3).active_self());
    EXPECT_EQ(destroy_this::CheckPoint_counter, 1);
    world.step(route_test::kFrame);
    EXPECT_EQ(destroy_this::CheckPoint_counter, 0) << "the revealed checkpoint's first frame restarts the count";

    pass(1);  // entry 2 already shows: entry 3 is next
    EXPECT_TRUE(object(3).active_self());
    world.step(route_test::kFrame);
    EXPECT_EQ(destroy_this::CheckPoint_counter, 0);

    // Nothing hidden is left to reveal, so no first frame restarts the counter and both passes
    // stay in it. The controller's count was never restarted and reaches 4.
    pass(2);
    pass(3);
    EXPECT_EQ(destroy_this::CheckPoint_counter, 2);
    EXPECT_EQ(Game_Manager::sprite_obj_count, 4);
}

TEST_F(CheckpointTest, CollectsWithoutRevealerOrSoundPlayer) {
    // The checkpoints are not children of the route object, so they outlive it and can still be
    // passed.
    world.remove(*world.find("Route"));
    world.remove(*world.find("SoundPlayer"));
    world.step(route_test::kFrame);
    ASSERT_FALSE(Follow_Checkpoints::Chk_instance);

    checkpoint(0).on_trigger_enter(aircraft);
    EXPECT_EQ(Game_Manager::sprite_obj_count, 1);
    // The chime comes from the checkpoint itself and does not need the sound player.
    EXPECT_EQ(plays_of("chime"), 1);
}

class RouteRevealerTest : public RouteFixture {};

TEST_F(RouteRevealerTest, RevealsOnlyEntriesTwoAndThree) {
    struct Case {
        int passed;
        bool entry2_shows;
        int entries;  // length of the route
        bool expect2;
        bool expect3;
    };
    // After entry 0 or 1 is passed, entry 2 is revealed if hidden, otherwise entry 3; after entry
    // 2, entry 3 is. Other numbers, including -1 and 4, reveal nothing, so a fifth entry stays
    // hidden. In the row {0, true, 3} entry 2 already shows and there is no entry 3, so the call
    // has to end without reading past the list.
    const Case cases[] = {
        {0, false, 4, true, false}, {1, false, 4, true, false}, {0, true, 4, true, true},
        {1, true, 4, true, true},   {2, false, 4, false, true}, {3, false, 4, false, false},
        {4, false, 5, false, false}, {-1, false, 4, false, false},
        {0, true, 3, true, false},  // no entry 3: nothing to reveal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "passed " << c.passed << ", entry 2 shows " << c.entry2_shows
                                          << ", " << c.entries << " entries");
        av::SceneObject& route = world.create_object("Route");
        auto& revealer = route.add_component<Follow_Checkpoints>();
        for (int i = 0; i < c.entries; ++i) {
            // Made a child of the route so that removing the route at the end of the round clears
            // the entries as well.
            av::SceneObject& entry = world.create_object("Entry", &route);
            entry.set_active(i < 2 || (i == 2 && c.entry2_shows));
            revealer.checkpoints.emplace_back(&entry);
        }

        revealer.activate_checkpoint(c.passed);
        EXPECT_EQ(revealer.checkpoints[2]->active_self(), c.expect2);
        if (c.entries > 3) {
            EXPECT_EQ(revealer.checkpoints[3]->active_self(), c.expect3);
        }
        if (c.entries > 4) {
            EXPECT_FALSE(revealer.checkpoints[4]->active_self());
        }
        world.remove(route);
        world.step(route_test::kFrame);
    }
}

TEST_F(RouteRevealerTest, AMissingEntryTwoPassesOnToEntryThree) {
    auto& revealer = world.create_object("Route").add_component<Follow_Checkpoints>();
    for (int i = 0; i < 4; ++i) {
        av::SceneObject& entry = world.create_object("Entry");
        entry.set_active(i < 2);
        revealer.checkpoints.emplace_back(&entry);
    }
    // The list keeps its four slots, with the one for entry 2 now empty, so entry 3 is still found
    // at index 3.
    world.remove(*revealer.checkpoints[2]);
    world.step(route_test::kFrame);

    revealer.activate_checkpoint(0);
    EXPECT_TRUE(revealer.checkpoints[3]->active_self());
}

}  // namespace
