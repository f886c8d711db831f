// The flight's chart beside the medium rectangle in the lower-left corner: it
// moves right only where the two would meet (a 4:3 screen, the rectangle
// sized by its own density), only while the rectangle may show, and back
// when it may not.

#include "app/services.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RectangleAdClearance.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"
#include "tests/game/ads/ad_fixture.h"

namespace ad_test {
namespace {

class RectangleAdClearanceTest : public AdWorldTest {
protected:
    RectangleAdClearanceTest() {
        facade = &world.create_object("Ads").add_component<AdsManager>();
        av::SceneObject& chart = world.create_object("Chart");
        rect = &chart.add_component<av::UiRect>();
        // As the flight's chart: 600 x 110 at the bottom's middle, 12 up.
        rect->anchor_min = rect->anchor_max = {0.5f, 0.0f};
        rect->offset_min = {-300.0f, 12.0f};
        rect->offset_max = {300.0f, 122.0f};
        chart.add_component<av::Image>();
        chart.add_component<RectangleAdClearance>().margin = 12.0f;
    }

    float left_on_screen() { return av::ui_rect_on_screen(rect->object(), world.screen())->x; }

    AdsManager* facade = nullptr;
    av::UiRect* rect = nullptr;
};

TEST_F(RectangleAdClearanceTest, TheChartMovesClearOfTheRectangleOnlyWhereTheyWouldMeet) {
    world.prefs().set_string("AdStatus", "true");
    facade->initBigAdmobBanner("big-unit");
    struct Case {
        av::Screen screen;
        float left;  // the chart's left edge on the screen, pixels
    };
    const Case cases[] = {
        {{1280, 720}, 340.0f},                          // 16:9: clear already
        {{1688, 780}, 844.0f - 300.0f * 780.0f / 720.0f},  // a phone: clear already
        {{1024, 768}, 300.0f * 768.0f / 720.0f + 12.0f * 0.8f},  // a tablet: beside the rectangle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width);
        world.screen() = c.screen;
        step();
        EXPECT_NEAR(left_on_screen(), c.left, 0.01f);
    }
    world.prefs().set_string("AdStatus", "false");
    step();
    EXPECT_NEAR(left_on_screen(), 512.0f - 300.0f * 0.8f, 0.01f) << "where the scene puts it once no rectangle may show";
}

}  // namespace
}  // namespace ad_test
