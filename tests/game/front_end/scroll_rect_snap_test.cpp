// The snapping carousel: its start-up on activation and first frame, the page
// a position shows and the controls that follow it, paging and snapping at
// the end of a drag, the single-precision steps and their wrap-around, the
// per-frame glide, the page scaling, and the scenes it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/services.h"
#include "game/front_end/ScrollRectSnap.h"
#include "game/level_play/Game_Manager.h"
#include "game/sound/PlaySound.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/world.h"
#include "platform/ui/scroll_view.h"
#include "tests/platform/scenes/content_fixture.h"

namespace {

using av::Touch;
using av::TouchPhase;

constexpr float kFrame = 1.0f / 60.0f;

// A carousel on a view of 800 × 400 pixels at the origin whose content holds
// one 800-pixel page per screen, with an element per page and the two
// controls, and a sound player whose button click is the clip "click".
class ScrollRectSnapTest : public ::testing::Test {
protected:
    ScrollRectSnapTest() {
        av::reset_shared_state();
        PlaySound& sound = world.create_object("SoundPlayer").add_component<PlaySound>();
        sound.buttonClickSound = av::AudioClip{"click", 1.0f};
        next = &world.create_object("Next");
        previous = &world.create_object("Previous");
    }
    ~ScrollRectSnapTest() override { av::reset_shared_state(); }

    /// Built inactive: nothing runs until activate().
    ScrollRectSnap& make(int screens, float position, bool enableScaling = true) {
        root = &world.create_object("Levels");
        root->set_active(false);
        view = &root->add_component<av::ScrollView>();
        view->rect = {0.0f, 0.0f, 800.0f, 400.0f};
        view->content_size = {800.0f * static_cast<float>(screens), 400.0f};
        view->vertical = false;
        view->set_horizontal_normalized_position(position);
        snap = &root->add_component<ScrollRectSnap>();
        snap->screens = screens;
        snap->enableScaling = enableScaling;
        snap->next_btn.reset(next);
        snap->previous_btn.reset(previous);
        for (int i = 0; i < screens; ++i) {
            av::SceneObject& page = world.create_object("Page" + std::to_string(i), root);
            pages.push_back(&page);
            snap->items.emplace_back(&page);
        }
        return *snap;
    }

    void activate() { root->set_active(true); }

    void frame(std::vector<Touch> touches = {}, float seconds = kFrame) {
        world.input().set_touches(std::move(touches));
        world.step(seconds);
        world.input().clear_frame_events();
    }

    /// Frames until the horizontal glide ends (at most `limit`); the frames run.
    int settle(int limit = 2000) {
        int frames = 0;
        while (snap->LerpH && frames < limit) {
            frame();
            ++frames;
        }
        return frames;
    }

    /// Button sounds since the last call.
    int take_sounds() {
        int clicks = 0;
        for (const av::OneShot& shot : world.audio().one_shots()) clicks += shot.clip == "click" ? 1 : 0;
        world.audio().clear_one_shots();
        return clicks;
    }

    float position() const { return view->horizontal_normalized_position(); }

    av::app::StandaloneWorld world;
    av::SceneObject* root = nullptr;
    av::ScrollView* view = nullptr;
    ScrollRectSnap* snap = nullptr;
    std::vector<av::SceneObject*> pages;
    av::SceneObject* next = nullptr;
    av::SceneObject* previous = nullptr;
};

TEST_F(ScrollRectSnapTest, StartUpRunsOnActivationAndAgainOnTheFirstFrameAndAdvancesOnReturnFromALevel) {
    struct Case {
        const char* name;
        float start;
        bool isLevel_Continue;
        int current_Level_unlocked;
        float target;  // where the start-up leaves targetH, and so scrol_cash
        int sounds;
    };
    // Three pages, index1 at its initial 1. From 0 every DragEnd is a drag of −1
    // and pages back; from 1 it snaps where it is.
    const std::vector<Case> cases = {
        {"from 0", 0.0f, false, 1, 1.0f, 4},
        {"from 0, back from level 4", 0.0f, true, 4, 0.0f, 5},
        {"from 0, back from level 3", 0.0f, true, 3, 1.0f, 4},
        {"from 0, level 5 unlocked but not continuing", 0.0f, false, 5, 1.0f, 4},
        {"from 1", 1.0f, false, 1, 0.5f, 2},
        {"from 1, back from level 6", 1.0f, true, 6, 1.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game_Manager::isLevel_Continue = c.isLevel_Continue;
        Game_Manager::current_Level_unlocked = c.current_Level_unlocked;
        ScrollRectSnap& carousel = make(3, c.start);
        take_sounds();
        view->inertia = true;

        activate();
        EXPECT_FALSE(view->inertia);
        EXPECT_EQ(carousel.points, (std::vector<float>{0.0f, 0.5f, 1.0f}));
        EXPECT_EQ(carousel.scrol_cash, -1.0f);
        frame();
        EXPECT_EQ(carousel.targetH, c.target);
        EXPECT_EQ(carousel.scrol_cash, c.target);
        EXPECT_EQ(take_sounds(), c.sounds);

        settle();
        EXPECT_NEAR(position(), c.target, 1e-6f);
        world.remove(*root);
        frame();
        pages.clear();
    }
}

TEST_F(ScrollRectSnapTest, ThePageFollowsThePositionAndEachControlHidesAtItsEnd) {
    struct Case {
        int screens;
        float position;
        int index;
        bool next_shown, previous_shown;
    };
    const std::vector<Case> cases = {
        {3, 1.0f, 0, false, true},   {3, 0.8f, 0, false, true}, {3, 0.5f, 1, true, true},
        {3, 0.3f, 1, true, true},    {3, 0.0f, 2, true, false}, {4, 1.0f, 0, false, true},
        {4, 2.0f / 3, 1, true, true}, {4, 1.0f / 3, 2, true, true}, {4, 0.0f, 3, true, false},
        {2, 1.0f, 0, false, true},   {2, 0.0f, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screens) + " pages at " + std::to_string(c.position));
        ScrollRectSnap& carousel = make(c.screens, c.position, false);
        activate();
        frame();

        EXPECT_EQ(carousel.index, c.index);
        EXPECT_EQ(next->active_self(), c.next_shown);
        EXPECT_EQ(carousel.screen_fwd, c.next_shown);
        EXPECT_EQ(previous->active_self(), c.previous_shown);
        EXPECT_EQ(carousel.screen_bkw, c.previous_shown);
        world.remove(*root);
        frame();
        pages.clear();
    }
}

TEST_F(ScrollRectSnapTest, DragEndPagesOnceEitherWayPastTheThresholdAndOtherwiseSnapsToTheNearest) {
    struct Case {
        const char* name;
        float index1, end;  // where OnDrag recorded the position, where the drag ended
        float from_target;
        float target;
        int sounds;
        bool snapInH = true;
    };
    const std::vector<Case> cases = {
        {"+0.3 pages toward 1", 0.5f, 0.8f, 0.5f, 1.0f, 1},
        {"-0.3 pages toward 0", 0.5f, 0.2f, 0.5f, 0.0f, 1},
        {"+0.9 is still one page", 0.0f, 0.9f, 0.0f, 0.5f, 1},
        {"just over the threshold", 0.5f, 0.53f, 0.5f, 1.0f, 1},
        {"0.02 or less snaps", 0.5f, 0.5f + 0.02f, 0.0f, 0.5f, 0},
        {"a short drag back snaps", 0.5f, 0.485f, 1.0f, 0.5f, 0},
        {"a short drag near an end snaps there", 0.9f, 0.91f, 0.5f, 1.0f, 0},
        {"no horizontal snap", 0.5f, 0.8f, 0.5f, 0.5f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRectSnap& carousel = make(3, 0.5f, false);
        activate();
        frame();
        take_sounds();
        carousel.snapInH = c.snapInH;
        carousel.index1 = c.index1;
        carousel.targetH = c.from_target;
        carousel.LerpH = false;
        view->set_horizontal_normalized_position(c.end);

        carousel.DragEnd();
        EXPECT_EQ(carousel.targetH, c.target);
        EXPECT_EQ(carousel.LerpH, c.snapInH);
        EXPECT_EQ(take_sounds(), c.sounds);
        world.remove(*root);
        frame();
        pages.clear();
    }
}

TEST_F(ScrollRectSnapTest, StepsAccumulateInSinglePrecisionAndWrapToTheOtherEndWithAFastGlide) {
    enum Step { Next, Previous };
    struct Case {
        const char* name;
        int screens;
        float from;
        std::vector<Step> steps;
        float target;
        float multiplier;
    };
    const std::vector<Case> cases = {
        {"three pages up to 1", 3, 0.0f, {Next, Next}, 1.0f, 1.0f},
        {"past 1 wraps to 0", 3, 1.0f, {Next}, 0.0f, 5.0f},
        {"below 0 wraps to 1", 3, 0.0f, {Previous}, 1.0f, 5.0f},
        {"a step after a wrap glides normally again", 3, 1.0f, {Next, Next}, 0.5f, 1.0f},
        // 1/3 in floats: three steps up land on 1 exactly, three down land a hair below 0.
        {"four pages, three steps up from 0", 4, 0.0f, {Next, Next, Next}, 1.0f, 1.0f},
        {"four pages, three steps down from 1 wrap", 4, 1.0f, {Previous, Previous, Previous}, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRectSnap& carousel = make(c.screens, 0.5f, false);
        activate();
        take_sounds();
        carousel.targetH = c.from;
        for (Step s : c.steps) {
            // The controls are recomputed every frame; here the steps come between frames.
            carousel.screen_fwd = carousel.screen_bkw = true;
            s == Next ? carousel.NextItem() : carousel.PreviousItem();
        }
        EXPECT_EQ(carousel.targetH, c.target);
        EXPECT_EQ(carousel.scrollSpeedLst, c.multiplier);
        EXPECT_TRUE(carousel.LerpH);
        EXPECT_EQ(take_sounds(), static_cast<int>(c.steps.size()));
        world.remove(*root);
        frame();
        pages.clear();
    }
}

TEST_F(ScrollRectSnapTest, AStepThatIsNotAllowedDoesNothingAndMakesNoSound) {
    ScrollRectSnap& carousel = make(3, 1.0f, false);
    activate();
    frame();
    ASSERT_FALSE(carousel.screen_fwd);  // at position 1 there is no next page
    take_sounds();
    carousel.NextItem();
    EXPECT_EQ(carousel.targetH, 0.0f);
    EXPECT_FALSE(carousel.LerpH);
    EXPECT_EQ(take_sounds(), 0);

    // The frame before the controls update: a next step at 1 wraps to 0 and glides there at once.
    view->set_horizontal_normalized_position(0.5f);
    carousel.targetH = 1.0f;
    frame();
    view->set_horizontal_normalized_position(1.0f);
    carousel.NextItem();
    frame();
    EXPECT_EQ(position(), 0.0f);  // 2 × 5 × elasticity 0.1 closes the whole distance
    EXPECT_FALSE(carousel.LerpH);
    EXPECT_EQ(carousel.scrollSpeedLst, 1.0f);
    EXPECT_EQ(carousel.index, 2);
}

TEST_F(ScrollRectSnapTest, TheGlideIsPerFrameAndEndsWhenApproximatelyAtTheTarget) {
    ScrollRectSnap& carousel = make(3, 1.0f, false);
    activate();
    frame();
    carousel.targetH = 0.5f;
    carousel.LerpH = true;

    // Factor 2 × 1 × 0.1 a frame, however long the frame.
    frame({}, 1.0f / 30);
    EXPECT_FLOAT_EQ(position(), 0.9f);
    frame({}, 1.0f / 240);
    EXPECT_FLOAT_EQ(position(), 0.82f);
    EXPECT_TRUE(carousel.LerpH);
    settle();
    EXPECT_FALSE(carousel.LerpH);
    EXPECT_NEAR(position(), 0.5f, 0.5e-6f);

    // Toward 0 a relative tolerance alone would never be met: the glide still ends.
    carousel.targetH = 0.0f;
    carousel.LerpH = true;
    EXPECT_LT(settle(), 2000);
    EXPECT_FALSE(carousel.LerpH);
    EXPECT_NEAR(position(), 0.0f, 1e-30f);
    EXPECT_EQ(carousel.index, 2);

    // OnDrag stops the horizontal glide and glides the vertical position to 0.
    view->set_vertical_normalized_position(1.0f);
    carousel.targetH = 0.5f;
    carousel.LerpH = true;
    carousel.OnDrag();
    EXPECT_EQ(carousel.index1, position());
    frame();
    EXPECT_EQ(position(), carousel.index1);
    EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 0.8f);
    for (int i = 0; i < 2000 && carousel.LerpV; ++i) frame();
    EXPECT_FALSE(carousel.LerpV);
}

TEST_F(ScrollRectSnapTest, TheCurrentPagesElementGrowsAndTheOthersShrink) {
    // The start-up glides from 1 toward page 1 at 0.5.
    ScrollRectSnap& carousel = make(3, 1.0f);
    activate();
    frame();  // scales by the page before this frame (index 1), then finds page 0 at 0.9
    EXPECT_FLOAT_EQ(pages[1]->transform().local_scale().x, 1.06f);
    EXPECT_FLOAT_EQ(pages[0]->transform().local_scale().x, 0.85f);
    EXPECT_FLOAT_EQ(pages[2]->transform().local_scale().x, 0.85f);
    EXPECT_EQ(carousel.index, 0);

    auto expect_scales = [&](int page, const std::vector<float>& expected) {
        SCOPED_TRACE(page);
        for (int i = 0; i < 100; ++i) frame();
        ASSERT_EQ(carousel.index, page);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_NEAR(pages[i]->transform().local_scale().x, expected[i], 1e-5f) << i;
            EXPECT_EQ(pages[i]->transform().local_scale(), glm::vec3(pages[i]->transform().local_scale().x)) << i;
        }
    };
    expect_scales(1, {0.5f, 1.2f, 0.5f});
    carousel.NextItem();
    expect_scales(0, {1.2f, 0.5f, 0.5f});
    carousel.PreviousItem();
    carousel.PreviousItem();
    expect_scales(2, {0.5f, 0.5f, 1.2f});

    carousel.enableScaling = false;
    pages[0]->transform().set_local_scale(glm::vec3(1.0f));
    frame();
    EXPECT_EQ(pages[0]->transform().local_scale(), glm::vec3(1.0f));
}

TEST_F(ScrollRectSnapTest, ReactivationJumpsToThePositionRememberedOnTheFirstFrame) {
    ScrollRectSnap& carousel = make(3, 1.0f);
    activate();
    frame();
    settle();
    ASSERT_EQ(carousel.scrol_cash, 0.5f);
    view->set_horizontal_normalized_position(0.0f);  // left on the last page
    frame();
    ASSERT_EQ(carousel.index, 2);

    root->set_active(false);
    take_sounds();
    root->set_active(true);
    EXPECT_EQ(position(), 0.5f);
    EXPECT_EQ(carousel.targetH, 0.5f);
    EXPECT_EQ(take_sounds(), 0);  // on the last page the set-up's previous steps are not allowed
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(position(), 0.5f);
    EXPECT_EQ(carousel.index, 1);
}

TEST_F(ScrollRectSnapTest, AFingerDraggedAcrossTheViewPagesOnceThenGlidesThere) {
    ScrollRectSnap& carousel = make(3, 0.0f);  // the start-up leaves it on page 0, at 1
    auto bind = [&](std::vector<av::Binding>& event, const char* call) {
        av::Binding b;
        const av::RefResolver resolver{[this](std::string_view) { return root; }};
        ASSERT_EQ(av::FieldCodec<av::Binding>::from_json({{"target", "Levels"}, {"call", call}}, b, resolver), "");
        event = {b};
    };
    bind(view->on_begin_drag, "ScrollRectSnap.OnDrag");
    bind(view->on_end_drag, "ScrollRectSnap.DragEnd");
    activate();
    frame();
    ASSERT_EQ(position(), 1.0f);
    ASSERT_EQ(carousel.index, 0);

    // 240 pixels to the right over 1600 scrollable: 0.15 toward 0, one page.
    frame({{0, {300, 200}, TouchPhase::Began}});
    frame({{0, {420, 200}, TouchPhase::Moved}});
    EXPECT_EQ(carousel.index1, 1.0f);
    frame({{0, {540, 200}, TouchPhase::Ended}});
    EXPECT_EQ(carousel.targetH, 0.5f);
    settle();
    EXPECT_NEAR(position(), 0.5f, 1e-6f);
    EXPECT_EQ(carousel.index, 1);
    EXPECT_TRUE(next->active_self());
    EXPECT_TRUE(previous->active_self());
}

TEST_F(ScrollRectSnapTest, FewerThanTwoPagesGiveNoSnapPositionsAndNothingUndefined) {
    for (int screens : {1, 0, -2}) {
        SCOPED_TRACE(screens);
        ScrollRectSnap& carousel = make(std::max(screens, 0), 0.3f);
        carousel.screens = screens;
        activate();
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_TRUE(carousel.points.empty());
        EXPECT_FALSE(std::isnan(position()));
        EXPECT_FALSE(std::isnan(carousel.targetH));
        EXPECT_FALSE(carousel.check_fields().empty());
        world.remove(*root);
        frame();
        pages.clear();
    }
}

// The scene loader refuses a carousel it could not run.
class ScrollRectSnapScene : public av::test::ContentFixture {};

TEST_F(ScrollRectSnapScene, FewerThanTwoPagesIsASceneError) {
    auto scene = [](const std::string& snap_fields) {
        return R"([{"name": "Levels", "components": [{"class": "ScrollView"},
                   {"class": "ScrollRectSnap", "fields": )" +
               snap_fields + "}]}]";
    };
    write_scene("First", scene(R"({"screens": 3})"));
    ASSERT_EQ(scenes->load_now("First"), "");

    for (const char* fields : {R"({"screens": 1})", R"({"screens": 0})", R"({})"}) {
        SCOPED_TRACE(fields);
        write_scene("Bad", scene(fields));
        const std::string error = scenes->load_now("Bad");
        EXPECT_EQ(error.rfind("scenes/Bad.json: /objects/0/components/1: ScrollRectSnap: screens is ", 0), 0u)
            << error;
        EXPECT_NE(error.find("at least 2 pages"), std::string::npos) << error;
        EXPECT_EQ(scenes->current_name(), "First");
    }
}

}  // namespace
