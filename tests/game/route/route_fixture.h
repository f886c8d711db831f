#pragma once
// A world with the class-wide state reset, stepped at 60 frames per second.

#include <gtest/gtest.h>

#include "app/services.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace route_test {

constexpr float kFrame = 1.0f / 60.0f;

class RouteFixture : public ::testing::Test {
protected:
    void SetUp() override { av::reset_shared_state(); }
    void TearDown() override { av::reset_shared_state(); }

    /// Runs frames for `seconds` of frame time (real time, before the time scale).
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }

    av::app::StandaloneWorld world;
};

}  // namespace route_test
