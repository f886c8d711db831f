#pragma once
// A world with the class-wide state reset, and helpers to place objects and
// compare poses.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "app/services.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace camera_test {

class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() { av::reset_shared_state(); }
    ~CameraFixture() override { av::reset_shared_state(); }

    av::SceneObject& place(const char* name, glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f)) {
        av::SceneObject& o = world.create_object(name);
        o.transform().set_position(position);
        o.transform().set_euler(euler);
        return o;
    }

    av::app::StandaloneWorld world;
};

/// Difference of two angles in degrees, wrapped into −180..180.
inline float angle_gap(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

inline void expect_near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace camera_test
