// How much of a scene a camera shows on screens of other shapes than the
// 16:9 one scenes are framed for.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/render/camera.h"

namespace av {
namespace {

// The tangents of half the field of view across and up the screen.
struct Reach {
    float across;
    float up;
};

Reach reach(const Camera& camera, float aspect) {
    const glm::mat4 p = camera.projection_matrix(aspect);
    return {1.0f / p[0][0], 1.0f / p[1][1]};
}

TEST(Camera, WiderScreensShowMoreAtTheSidesNarrowerOnesMoreAboveAndBelow) {
    Camera camera;
    camera.field_of_view = 60.0f;
    const float half_up = std::tan(glm::radians(30.0f));
    const Reach framed = reach(camera, 16.0f / 9.0f);
    EXPECT_NEAR(framed.up, half_up, 1e-5f);
    EXPECT_NEAR(framed.across, half_up * 16.0f / 9.0f, 1e-5f);
    for (const float wide : {1688.0f / 780.0f, 2400.0f / 1080.0f}) {
        SCOPED_TRACE(wide);
        const Reach r = reach(camera, wide);
        EXPECT_NEAR(r.up, half_up, 1e-5f);
        EXPECT_GT(r.across, framed.across);
    }
    for (const float narrow : {4.0f / 3.0f, 16.0f / 10.0f, 0.5f}) {
        SCOPED_TRACE(narrow);
        const Reach r = reach(camera, narrow);
        EXPECT_NEAR(r.across, framed.across, 1e-4f);
        EXPECT_NEAR(r.up, framed.across / narrow, 1e-4f);
    }
}

}  // namespace
}  // namespace av
