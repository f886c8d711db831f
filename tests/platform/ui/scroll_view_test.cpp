// The scroll view: drags that move the normalized positions and the content,
// what counts as a drag, the drag events bound to operations, coasting after
// a drag, and positions kept inside 0..1.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/services.h"
#include "platform/core/binding.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_rect.h"

namespace {

using av::Touch;
using av::TouchPhase;

// The fixed step of each frame, which also sets finger speeds: 20 pixels a frame is 1200 pixels a
// second.
constexpr float kFrame = 1.0f / 60.0f;

/// Notes each drag event with the view's horizontal position at that moment.
class DragRecorder : public av::Component {
public:
    struct Event {
        std::string what;
        float position;
    };
    // Must be set before the first event, because note() reads through it unchecked; record_events
    // does this before it binds anything.
    av::Ref<av::ScrollView> view;
    std::vector<Event> events;

    void began() { note("begin"); }
    void dragged() { note("drag"); }
    void ended() { note("end"); }

    // Only the methods are bound, since the scroll view reaches them by name. The tests set the
    // view and read the events directly in C++.
    static void bind(av::Binder<DragRecorder>& b) {
        b.method("began", &DragRecorder::began);
        b.method("dragged", &DragRecorder::dragged);
        b.method("ended", &DragRecorder::ended);
    }

private:
    // Reading the position during the call makes the order of event and movement visible: "begin"
    // sees the position before the content moves, "drag" the one after.
    void note(const char* what) { events.push_back({what, view->horizontal_normalized_position()}); }
};

}  // namespace

// The registered name is the part before the dot in the calls that record_events binds, so the two
// must stay the same.
AV_REGISTER_COMPONENT_AS(DragRecorder, "ScrollViewTestRecorder")

namespace {

Touch finger(int id, float x, float y, TouchPhase phase) { return {id, {x, y}, phase}; }
// These four helpers share id 0, so calls in successive frames describe one finger. The default y
// of 200 is the middle of the view, which spans 100 to 300.
Touch down(float x, float y = 200.0f) { return finger(0, x, y, TouchPhase::Began); }
Touch moved(float x, float y = 200.0f) { return finger(0, x, y, TouchPhase::Moved); }
Touch still(float x, float y = 200.0f) { return finger(0, x, y, TouchPhase::Stationary); }
Touch up(float x, float y = 200.0f) { return finger(0, x, y, TouchPhase::Ended); }

// A view of 400 × 200 pixels at (100, 100) on content of 1200 × 600: 800 by
// 400 pixels scroll. Both positions start at 0.5.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        av::SceneObject& object = world.create_object("View");
        view = &object.add_component<av::ScrollView>();
        view->rect = {100.0f, 100.0f, 400.0f, 200.0f};
        // The sizes are set before the positions below, so the content is placed from the real
        // scroll lengths: 0.5 of 800 and of 400 pixels, which is (-400, -200).
        view->content_size = {1200.0f, 600.0f};
        content = &world.create_object("Pages", &object);
        // A depth other than zero shows that scrolling moves only x and y.
        content->transform().set_local_position({0.0f, 0.0f, 3.0f});
        view->content.reset(content);
        view->set_horizontal_normalized_position(0.5f);
        view->set_vertical_normalized_position(0.5f);
    }

    /// Binds the three drag events to a recorder.
    DragRecorder& record_events() {
        // The recorder sits on an object of its own, so switching the view off does not silence
        // it.
        av::SceneObject& o = world.create_object("Recorder");
        DragRecorder& recorder = o.add_component<DragRecorder>();
        recorder.view.reset(view);
        view->on_begin_drag = {binding_to(o, "ScrollViewTestRecorder.began")};
        view->on_drag = {binding_to(o, "ScrollViewTestRecorder.dragged")};
        view->on_end_drag = {binding_to(o, "ScrollViewTestRecorder.ended")};
        return recorder;
    }

    static av::Binding binding_to(av::SceneObject& target, const char* call) {
        av::Binding b;
        // Answers every path with the same object, so the target name in the JSON only has to be
        // present. The lambda holds a reference, but the resolver is used only inside this call.
        const av::RefResolver resolver{[&target](std::string_view) { return &target; }};
        const nlohmann::json j = {{"target", target.name()}, {"call", call}};
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return one.
        EXPECT_EQ(av::FieldCodec<av::Binding>::from_json(j, b, resolver), "");
        return b;
    }

    // Touches go in before the step so that the view sees them in this frame, and one-frame events
    // are cleared after it so that they do not carry over. Called with nothing, it runs a frame
    // without fingers.
    void frame(std::vector<Touch> touches = {}) {
        world.input().set_touches(std::move(touches));
        world.step(kFrame);
        world.input().clear_frame_events();
    }

    float h() const { return view->horizontal_normalized_position(); }
    float v() const { return view->vertical_normalized_position(); }

    av::app::StandaloneWorld world;
    av::ScrollView* view = nullptr;
    av::SceneObject* content = nullptr;
};

TEST_F(ScrollViewTest, DragMovesThePositionsByTheTravelOverTheScrollableLengthAndTheContentFollows) {
    struct Case {
        const char* name;
        bool horizontal, vertical;
        glm::vec2 content_size;
        glm::vec2 travel;  // of the finger, pixels
        float h, v;        // expected positions
        bool right_to_left = false;
    };
    const std::vector<Case> cases = {
        // Left and up: the content follows the finger, showing more of its right end and of its bottom.
        {"both axes", true, true, {1200, 600}, {-80, 40}, 0.6f, 0.4f},
        {"right and down", true, true, {1200, 600}, {80, -40}, 0.4f, 0.6f},
        {"horizontal only", true, false, {1200, 600}, {-80, 40}, 0.6f, 0.5f},
        {"vertical only", false, true, {1200, 600}, {-80, 40}, 0.5f, 0.4f},
        {"content that fits the view", true, true, {400, 100}, {-80, 40}, 0.5f, 0.5f},
        {"past the ends", true, true, {1200, 600}, {-2000, -2000}, 1.0f, 1.0f},
        // Counted from the right end, a finger moving left heads for position 0.
        {"right to left", true, true, {1200, 600}, {-80, 40}, 0.4f, 0.4f, true},
        {"right to left, past the end", true, false, {1200, 600}, {-2000, 0}, 0.0f, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->horizontal = c.horizontal;
        view->vertical = c.vertical;
        view->content_size = c.content_size;
        view->right_to_left = c.right_to_left;
        view->set_horizontal_normalized_position(0.5f);
        view->set_vertical_normalized_position(0.5f);
        const glm::vec2 from{300.0f, 200.0f};
        const glm::vec2 to = from + c.travel;

        frame({down(from.x, from.y)});
        frame({moved(from.x + c.travel.x / 2, from.y + c.travel.y / 2)});
        frame({up(to.x, to.y)});

        EXPECT_NEAR(h(), c.h, 1e-6f);
        EXPECT_NEAR(v(), c.v, 1e-6f);
        const glm::vec2 scrollable = glm::max(c.content_size - glm::vec2(400.0f, 200.0f), glm::vec2(0.0f));
        const glm::vec3 placed = content->transform().local_position();
        EXPECT_NEAR(placed.x, -(c.right_to_left ? 1.0f - c.h : c.h) * scrollable.x, 1e-3f);
        EXPECT_NEAR(placed.y, -c.v * scrollable.y, 1e-3f);
        EXPECT_EQ(placed.z, 3.0f);
    }
}

TEST_F(ScrollViewTest, DragEventsCallTheirBindingsAndOnlyAFingerMovedFromInsideTheViewDrags) {
    using Frames = std::vector<std::vector<Touch>>;
    using Events = std::vector<std::pair<std::string, float>>;
    struct Case {
        const char* name;
        Frames frames;
        Events events;  // with the horizontal position each one saw
        float h;
    };
    // Each inner list is one frame. Travel of 8 pixels does not start a drag, but once one starts
    // the whole distance from the press counts: 300 to 220 is 80 / 800, hence 0.6 at once. A still
    // finger raises no event, and a lift at a new place gives one more "drag" before "end". A
    // finger that is canceled or simply missing from the next frame ends the drag as a lift does.
    const std::vector<Case> cases = {
        {"a tap", {{down(300)}, {up(300)}}, {}, 0.5f},
        {"a wobble under the threshold", {{down(300)}, {moved(306)}, {up(308)}}, {}, 0.5f},
        {"a drag: it begins past the threshold, counting the travel from the press",
         {{down(300)}, {moved(292)}, {moved(220)}, {still(220)}, {up(140)}},
         {{"begin", 0.5f}, {"drag", 0.6f}, {"drag", 0.7f}, {"end", 0.7f}},
         0.7f},
        {"a finger put down outside the view", {{down(50, 50)}, {moved(300)}, {moved(200)}, {up(200)}}, {}, 0.5f},
        {"a finger that vanishes", {{down(300)}, {moved(260)}, {}}, {{"begin", 0.5f}, {"drag", 0.55f}, {"end", 0.55f}},
         0.55f},
        {"a canceled finger",
         {{down(300)}, {moved(260)}, {finger(0, 260, 200, TouchPhase::Canceled)}},
         {{"begin", 0.5f}, {"drag", 0.55f}, {"end", 0.55f}},
         0.55f},
        {"a second finger is not followed",
         {{down(300)},
          {moved(260), finger(1, 350, 200, TouchPhase::Began)},
          {still(260), finger(1, 100, 200, TouchPhase::Moved)},
          {up(260), finger(1, 100, 200, TouchPhase::Ended)}},
         {{"begin", 0.5f}, {"drag", 0.55f}, {"end", 0.55f}},
         0.55f},
    };
    DragRecorder& recorder = record_events();
    // Leaves one axis, so the single recorded position tells the whole story.
    view->vertical = false;
    view->inertia = false;  // no coasting after a lift
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        view->set_horizontal_normalized_position(0.5f);
        for (const auto& touches : c.frames) frame(touches);
        frame();  // nothing more comes after the finger lifts

        // The sizes must match before the loop below, which indexes the recorded events by the
        // expected count.
        ASSERT_EQ(recorder.events.size(), c.events.size());
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(recorder.events[i].what, c.events[i].first) << i;
            EXPECT_NEAR(recorder.events[i].position, c.events[i].second, 1e-6f) << i;
        }
        EXPECT_NEAR(h(), c.h, 1e-6f);
    }
}

TEST_F(ScrollViewTest, WithInertiaTheContentCoastsAfterADragAndSlowsToAStop) {
    // The scroll length is 4000 - 400 = 3600 pixels. The height equals the view's, so nothing
    // scrolls vertically.
    view->content_size = {4000.0f, 200.0f};  // 3600 pixels to scroll: the coast ends before the end
    // A fling to the left at 1200 pixels a second.
    auto fling = [&] {
        view->set_horizontal_normalized_position(0.5f);
        frame({down(400)});
        // Eight moves of 20 pixels, from 380 to 240, with the lift at 220 as a ninth: 180 pixels
        // in all.
        for (float x = 380; x >= 240; x -= 20) frame({moved(x)});
        frame({up(220)});
        return h();
    };
    struct Case {
        const char* name;
        bool inertia;
        std::function<void()> after_release;  // between the first and the later coasting frames
        bool coasts_on;                       // moves after that
    };
    const std::vector<Case> cases = {
        {"inertia", true, [] {}, true},
        {"no inertia", false, [] {}, false},
        {"inertia switched off while coasting", true, [&] { view->inertia = false; }, false},
        {"a finger put down while coasting", true, [&] { frame({down(300)}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because one of them switches inertia off halfway.
        view->inertia = c.inertia;
        const float released = fling();
        EXPECT_NEAR(released, 0.5f + 180.0f / 3600.0f, 1e-6f);

        frame();
        // A single frame after the lift already shows the difference: the position grows with
        // inertia and stays put without it.
        EXPECT_EQ(h() > released, c.inertia);
        c.after_release();
        // Read after the case's action, so that the movement before it is not mistaken for
        // coasting on.
        const float held = h();
        // Ten seconds of frames. At the rate quoted below the speed falls to 0.135 to the tenth
        // power of its start, which is practically nothing.
        for (int i = 0; i < 600; ++i) frame();
        const float rest = h();
        EXPECT_EQ(rest > held, c.coasts_on);
        frame();
        // Compared exactly, so even a tiny leftover drift would fail.
        EXPECT_EQ(h(), rest);  // stopped
        if (c.coasts_on) {
            // A coast that starts at 1200 px/s or less and fades by kDecelerationRate a
            // second covers at most 1200 / ln(1 / 0.135), about 600 pixels.
            const float coasted = (rest - released) * 3600.0f;
            // The lower limit rules out a coast that dies after a few frames. The upper one allows
            // 10 pixels over the continuous formula, as the fading happens in frame-sized steps.
            EXPECT_GT(coasted, 300.0f);
            EXPECT_LT(coasted, 1200.0f / std::log(1.0f / av::ScrollView::kDecelerationRate) + 10.0f);
        }
        frame({up(300)});  // lift any finger a case put down
    }
}

TEST_F(ScrollViewTest, GoingInactiveDropsTheDragWithoutAnEndEvent) {
    DragRecorder& recorder = record_events();
    frame({down(300)});
    frame({moved(260)});
    ASSERT_EQ(recorder.events.size(), 2u);

    // Switched off and on with no frame between, so the drag has to be dropped by the deactivation
    // itself and not by a later step that notices it.
    view->object().set_active(false);
    view->object().set_active(true);
    // The finger is still down but has not pressed anew, so it must not pick the drag up again.
    // Had it done so, 200 pixels of travel would give 0.75 instead of 0.55.
    frame({moved(100)});
    frame({up(100)});

    EXPECT_EQ(recorder.events.size(), 2u);
    EXPECT_NEAR(h(), 0.55f, 1e-6f);
}

TEST_F(ScrollViewTest, PositionsSetByNameStayInsideZeroToOneAndPlaceTheContentAtOnce) {
    // Goes through the registered field, the way a caller that knows only the name would set it.
    const av::FieldInfo* field = view->class_info().find_field("horizontal_normalized_position");
    ASSERT_NE(field, nullptr);
    struct Case {
        nlohmann::json set;
        float expected;
    };
    // Whole numbers stand beside fractions on purpose: the field takes both, and limits what lies
    // outside the range.
    const std::vector<Case> cases = {{0.25, 0.25f}, {1.5, 1.0f}, {-3, 0.0f}, {1, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set.dump());
        ASSERT_EQ(field->set(view, c.set, {}), "");
        EXPECT_EQ(field->get(view), c.expected);
        // No frame runs between setting and checking, so the setter must move the content itself:
        // 0.25 puts it at x = -200.
        EXPECT_NEAR(content->transform().local_position().x, -800.0f * c.expected, 1e-3f);
    }
    // NaN compares false against both limits, so an ordinary clamp would let it through and the
    // content would be placed at NaN. The setter turns it into 0.
    view->set_vertical_normalized_position(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(v(), 0.0f);
}

// With a UiRect the view takes drags where the UiRect draws it, and a
// finger's travel counts in reference pixels as the content's offsets do:
// on a phone's screen (1688 x 780, 1.083 screen pixels to one) the view
// anchored at the screen's middle is far from where its `rect` would be.
TEST_F(ScrollViewTest, WithAUiRectDragsStartWhereItIsDrawnAndTravelCountsInReferencePixels) {
    world.screen() = {1688, 780};
    view->inertia = false;
    auto& placed = view->object().add_component<av::UiRect>();
    placed.anchor_min = placed.anchor_max = {0.5f, 0.5f};
    placed.offset_min = {-200.0f, -100.0f};
    placed.offset_max = {200.0f, 100.0f};
    const float k = 780.0f / 720.0f;
    const float x = 844.0f - 150.0f * k, y = 390.0f;  // inside the drawn view, outside `rect`
    frame({down(x, y)});
    frame({moved(x - 80.0f * k, y)});
    frame({up(x - 80.0f * k, y)});
    EXPECT_NEAR(h(), 0.6f, 1e-3f) << "80 reference pixels of the 800 that scroll";
    view->set_horizontal_normalized_position(0.5f);
    frame({down(150.0f, 200.0f)});  // inside `rect`, outside the drawn view
    frame({moved(70.0f, 200.0f)});
    frame({up(70.0f, 200.0f)});
    EXPECT_FLOAT_EQ(h(), 0.5f);
}

}  // namespace
