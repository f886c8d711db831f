/*
 * Checks that a standalone world's device remembers the latest screen, frame-rate and quit
 * request, so a test can read back what was asked for.
 */
#include "app/services.h"
#include "platform/device/device.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace av {
namespace {

TEST(DeviceTest, RequestsAreRecorded) {
    av::app::StandaloneWorld world;
    Device& d = world.device();
    EXPECT_FALSE(d.screen_kept_on());
    EXPECT_EQ(d.requested_frame_rate(), 0);
    EXPECT_FALSE(d.quit_requested());

    d.keep_screen_on(true);
    EXPECT_TRUE(d.screen_kept_on());
    d.keep_screen_on(false);
    EXPECT_FALSE(d.screen_kept_on());

    d.request_frame_rate(60);
    EXPECT_EQ(d.requested_frame_rate(), 60);
    d.request_frame_rate(30);
    EXPECT_EQ(d.requested_frame_rate(), 30);
    // A negative rate reads back as 0, the same as before any request, so the earlier 30 must not
    // linger.
    d.request_frame_rate(-1);  // "the platform's default"
    EXPECT_EQ(d.requested_frame_rate(), 0);

    d.quit();
    EXPECT_TRUE(d.quit_requested());
}

}  // namespace
}  // namespace av
