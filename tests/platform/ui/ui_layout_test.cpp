// Laying out the UI: anchors and offsets against the parent's rectangle, the
// window's scale, the transform's turn and scale about the pivot, objects
// without a UiRect passing their parent's rectangle through, scroll views'
// clips, and what is left out (of what is shown, and of what the scene may
// come to show).
#include <gtest/gtest.h>

#include <string>

#include "app/services.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_cover.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace av {
namespace {

UiRect& rect(SceneObject& o, glm::vec2 anchor_min, glm::vec2 anchor_max, glm::vec2 offset_min, glm::vec2 offset_max) {
    auto& r = o.add_component<UiRect>();
    r.anchor_min = anchor_min;
    r.anchor_max = anchor_max;
    r.offset_min = offset_min;
    r.offset_max = offset_max;
    return r;
}

const UiNode* node_of(const std::vector<UiNode>& nodes, const SceneObject& o) {
    for (const UiNode& n : nodes) {
        if (n.object == &o) return &n;
    }
    return nullptr;
}

void expect_near(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(UiLayout, AnchorsAndOffsetsPlaceRectanglesInTheParentsAndScaleWithTheWindowHeight) {
    av::app::StandaloneWorld world;
    world.screen() = {2560, 1440};  // twice the reference height
    SceneObject& panel = world.create_object("Panel");
    rect(panel, {0.5f, 0.0f}, {1.0f, 0.5f}, {0, 0}, {0, 0});
    panel.add_component<Image>();
    SceneObject& button = world.create_object("Button", &panel);
    rect(button, {1, 0}, {1, 0}, {-220, 20}, {-20, 100});
    button.add_component<Button>();

    std::vector<UiNode> nodes;
    layout_ui(world, nodes);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].object, &panel);  // parents first: drawn below their children
    EXPECT_EQ(nodes[0].rect, (ScreenRectangle{1280, 0, 1280, 720}));
    // Offsets are reference pixels: doubled on this screen.
    EXPECT_EQ(nodes[1].rect, (ScreenRectangle{2560 - 440, 40, 400, 160}));
    EXPECT_FLOAT_EQ(nodes[1].scale, 2.0f);
    EXPECT_TRUE(nodes[1].contains({2500, 100}));
    EXPECT_FALSE(nodes[1].contains({2545, 100}));
}

// The 1280 x 720 layout fits the screen: by its height, or by its width on
// screens narrower than 16:9, where scaling by the height would push the
// sides off the screen.
TEST(UiLayout, ScaleFitsTheReferenceLayoutOnTheScreen) {
    struct Case {
        Screen screen;
        float scale;
    };
    for (const Case& c : {Case{{1280, 720}, 1.0f}, Case{{1024, 768}, 0.8f}, Case{{1280, 800}, 1.0f},
                          Case{{2560, 1080}, 1.5f}, Case{{640, 720}, 0.5f}, Case{{0, 720}, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        EXPECT_FLOAT_EQ(ui_scale(c.screen), c.scale);
    }
    // A bar across the bottom of the reference layout stays on a 4:3 screen.
    av::app::StandaloneWorld world;
    world.screen() = {1024, 768};
    SceneObject& bar = world.create_object("Bar");
    rect(bar, {0.5f, 0.0f}, {0.5f, 0.0f}, {-600, 20}, {600, 120});
    bar.add_component<Image>();
    std::vector<UiNode> nodes;
    layout_ui(world, nodes);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].rect, (ScreenRectangle{32, 16, 960, 80}));
}

TEST(UiLayout, TransformTurnsAndScalesAboutThePivotAndChildrenFollow) {
    av::app::StandaloneWorld world;
    SceneObject& needle = world.create_object("Needle");
    UiRect& r = rect(needle, {0.5f, 0.5f}, {0.5f, 0.5f}, {-5, 0}, {5, 100});
    r.pivot = {0.5f, 0.0f};
    needle.add_component<Image>();
    needle.transform().set_local_euler({0, 0, -90});  // clockwise: the needle points right
    SceneObject& tip = world.create_object("Tip", &needle);
    rect(tip, {0, 1}, {1, 1}, {0, -10}, {0, 0});
    tip.add_component<Image>();

    std::vector<UiNode> nodes;
    layout_ui(world, nodes);
    ASSERT_EQ(nodes.size(), 2u);
    expect_near(nodes[0].point({0.5f, 0.0f}), {640, 360});  // the pivot stays put
    expect_near(nodes[0].point({0.5f, 1.0f}), {740, 360});
    expect_near(nodes[1].point({0.5f, 0.5f}), {735, 360});  // the tip went round with it
    EXPECT_TRUE(nodes[1].contains({735, 362}));

    needle.transform().set_local_euler({0, 0, 0});
    needle.transform().set_local_scale({1, 0.5f, 1});
    layout_ui(world, nodes);
    expect_near(nodes[0].point({0.5f, 1.0f}), {640, 410});
    EXPECT_FLOAT_EQ(nodes[0].scale, std::sqrt(0.5f));
}

TEST(UiLayout, ObjectsWithoutUiRectPassTheRectangleThroughAndAreNotDrawn) {
    av::app::StandaloneWorld world;
    SceneObject& group = world.create_object("Group");
    group.transform().set_local_position({500, 500, 0});  // a group's pose plays no part
    group.transform().set_local_euler({0, 0, 45});
    group.add_component<Label>();  // no UiRect: not laid out
    SceneObject& child = world.create_object("Child", &group);
    child.add_component<UiRect>();
    child.add_component<Image>();
    SceneObject& hidden = world.create_object("Hidden", &group);
    hidden.add_component<UiRect>();
    hidden.add_component<Image>().set_enabled(false);
    SceneObject& inactive = world.create_object("Inactive", &group);
    inactive.add_component<UiRect>();
    inactive.add_component<Image>();
    inactive.set_active(false);

    std::vector<UiNode> nodes;
    layout_ui(world, nodes);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].object, &child);
    EXPECT_EQ(nodes[0].rect, (ScreenRectangle{0, 0, 1280, 720}));
    expect_near(nodes[0].point({1, 1}), {1280, 720});
    EXPECT_EQ(node_of(nodes, group), nullptr);

    // What the scene may come to draw takes in the inactive object, still not
    // the disabled image, and lays it out where it would be shown.
    layout_ui(world, nodes, UiLayoutScope::Everything);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].object, &child);
    ASSERT_EQ(nodes[1].object, &inactive);
    EXPECT_EQ(nodes[1].rect, (ScreenRectangle{0, 0, 1280, 720}));
    EXPECT_EQ(node_of(nodes, hidden), nullptr);
}

TEST(UiLayout, ScreenTexturesTakePartWithoutUiRect) {
    av::app::StandaloneWorld world;
    SceneObject& stick = world.create_object("Stick");
    stick.add_component<ScreenTexture>().rect = {998, 79, 192, 192};
    std::vector<UiNode> nodes;
    layout_ui(world, nodes);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_NE(nodes[0].screen_texture, nullptr);
}

// What a scroll view has moved wholly out of its view is left out of what is
// drawn and pressed (with what is under it), but not of what the scene may
// come to draw; what reaches into the view stays.
TEST(UiLayout, AScrollViewLeavesOutWhatLiesWhollyOutsideIt) {
    av::app::StandaloneWorld world;
    world.screen() = {2400, 1080};
    SceneObject& view = world.create_object("View");
    rect(view, {0.5f, 0}, {0.5f, 0}, {-500, 250}, {500, 520});
    view.add_component<ScrollView>();
    SceneObject& content = world.create_object("Content", &view);
    rect(content, {0, 0}, {0, 0}, {0, 0}, {3000, 270});
    SceneObject* cards[3] = {};
    const float lefts[3] = {400, 950, 1100};  // inside, reaching in, wholly outside
    for (int i = 0; i < 3; ++i) {
        cards[i] = &world.create_object("Card" + std::to_string(i), &content);
        rect(*cards[i], {0, 0}, {0, 0}, {lefts[i], 40}, {lefts[i] + 196, 236});
        cards[i]->add_component<Button>();
    }
    SceneObject& caption = world.create_object("Caption", cards[2]);
    rect(caption, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    caption.add_component<Label>();

    std::vector<UiNode> nodes;
    layout_ui(world, nodes);
    EXPECT_NE(node_of(nodes, *cards[0]), nullptr);
    EXPECT_NE(node_of(nodes, *cards[1]), nullptr);
    EXPECT_EQ(node_of(nodes, *cards[2]), nullptr);
    EXPECT_EQ(node_of(nodes, caption), nullptr);
    layout_ui(world, nodes, UiLayoutScope::Everything);
    EXPECT_NE(node_of(nodes, *cards[2]), nullptr);
}

// A scroll view clips what is under it to its view, where it is drawn and
// pressed; a view inside another clips to where the two overlap; what lies
// outside every view is not clipped.
TEST(UiLayout, ScrollViewsClipWhatIsUnderThemNestedOnesToTheirOverlap) {
    av::app::StandaloneWorld world;
    auto element = [&](const char* name, SceneObject* parent, ScreenRectangle r) -> SceneObject& {
        SceneObject& o = world.create_object(name, parent);
        rect(o, {0, 0}, {0, 0}, {r.x, r.y}, {r.x + r.width, r.y + r.height});  // from the parent's lower-left corner
        o.add_component<Image>();
        return o;
    };
    SceneObject& outer = element("Outer", nullptr, {100, 100, 500, 300});
    outer.add_component<ScrollView>();
    SceneObject& inner = element("Inner", &outer, {300, 100, 500, 100});  // on the screen 400..900 x 200..300
    inner.add_component<ScrollView>();
    SceneObject& card = element("Card", &inner, {-50, 10, 450, 80});      // 350..800 x 210..290
    SceneObject& beyond = element("Beyond", &inner, {300, 10, 150, 80});  // in the inner view only
    SceneObject& badge = element("Badge", nullptr, {0, 0, 50, 50});
    // A view without a UiRect clips to its `rect`, here beside the outer view: nothing under it shows.
    SceneObject& aside = world.create_object("Aside", &outer);
    aside.add_component<ScrollView>().rect = {1000, 500, 200, 100};
    SceneObject& hidden = element("Hidden", &aside, {0, 0, 1280, 720});
    SceneObject& free_view = world.create_object("FreeView");
    free_view.add_component<ScrollView>().rect = {1000, 500, 200, 100};
    SceneObject& shown = element("Shown", &free_view, {0, 0, 1280, 720});

    std::vector<UiNode> nodes;
    layout_ui(world, nodes);
    const ScreenRectangle both{400, 200, 200, 100};
    ASSERT_NE(node_of(nodes, outer), nullptr);
    EXPECT_FALSE(node_of(nodes, outer)->clip.has_value());
    ASSERT_NE(node_of(nodes, inner), nullptr);
    EXPECT_EQ(node_of(nodes, inner)->clip, (ScreenRectangle{100, 100, 500, 300}));
    const UiNode* c = node_of(nodes, card);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip, both);
    EXPECT_EQ(c->rect, (ScreenRectangle{350, 210, 450, 80}));  // the rectangle itself is not cut
    for (const auto& [point, pressed] : {std::pair{glm::vec2(450, 250), true}, std::pair{glm::vec2(380, 250), false},
                                         std::pair{glm::vec2(650, 250), false}, std::pair{glm::vec2(599, 289), true},
                                         std::pair{glm::vec2(600, 250), false}}) {
        EXPECT_EQ(c->contains(point), pressed) << point.x << ", " << point.y;
    }
    EXPECT_EQ(node_of(nodes, beyond), nullptr);
    EXPECT_FALSE(node_of(nodes, badge)->clip.has_value());
    EXPECT_EQ(node_of(nodes, hidden), nullptr);
    ASSERT_NE(node_of(nodes, shown), nullptr);
    EXPECT_EQ(node_of(nodes, shown)->clip, (ScreenRectangle{1000, 500, 200, 100}));

    // What the scene may come to draw is not clipped.
    layout_ui(world, nodes, UiLayoutScope::Everything);
    ASSERT_NE(node_of(nodes, beyond), nullptr);
    EXPECT_FALSE(node_of(nodes, card)->clip.has_value());
}

// A picture of one shape covers screens of every shape, centred and never
// stretched: cut at the top and bottom of a wider screen, at the sides of a
// narrower one.
TEST(UiLayout, ACoverKeepsItsShapeOverTheWholeScreen) {
    struct Case {
        Screen screen;
        ScreenRectangle expected;
    };
    const Case cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}},
        {{2400, 1080}, {0, -135, 2400, 1350}},
        {{1024, 768}, {-170.667f, 0, 1365.333f, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width);
        av::app::StandaloneWorld world;
        world.screen() = c.screen;
        SceneObject& backdrop = world.create_object("Backdrop");
        backdrop.add_component<UiRect>();
        backdrop.add_component<UiCover>().aspect = 16.0f / 9.0f;
        backdrop.add_component<Image>();
        world.step(1.0f / 60.0f);
        std::vector<UiNode> nodes;
        layout_ui(world, nodes);
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_NEAR(nodes[0].rect.x, c.expected.x, 0.01f);
        EXPECT_NEAR(nodes[0].rect.y, c.expected.y, 0.01f);
        EXPECT_NEAR(nodes[0].rect.width, c.expected.width, 0.01f);
        EXPECT_NEAR(nodes[0].rect.height, c.expected.height, 0.01f);
    }
}

}  // namespace
}  // namespace av
