// CamController, AccelerometerCalibrator and CockpitCam.

#include <string>
#include <vector>

#include "app/services.h"
#include "game/cameras/AccelerometerCalibrator.h"
#include "game/cameras/CamController.h"
#include "game/cameras/CockpitCam.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "tests/game/cameras/camera_fixture.h"

namespace camera_test {
namespace {

using CameraCamControllerTest = CameraFixture;
using AccelerometerCalibratorTest = CameraFixture;
using CockpitCamTest = CameraFixture;

// Compares each axis through angle_gap, so 359.9995 and −0.0005 count as equal. The axes are
// checked separately, so the same rotation written with other Euler angles would fail.
void expect_euler(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(angle_gap(actual.x, expected.x), 0.0f, 1e-3f);
    EXPECT_NEAR(angle_gap(actual.y, expected.y), 0.0f, 1e-3f);
    EXPECT_NEAR(angle_gap(actual.z, expected.z), 0.0f, 1e-3f);
}

TEST_F(CameraCamControllerTest, SnapsBackToTheStartingLocalRotationAtWorldHeight20OrLess) {
    struct Case {
        float parent_y, local_y;
        bool snaps;
    };
    // The height is the world height: a parent moves the line.
    const std::vector<Case> cases = {{0, 20, true}, {0, 20.01f, false}, {0, -3, true}, {15, 5, true}, {-1, 20.01f, true}};
    // The last two rows show the sum at work: 15 + 5 lands exactly on 20 and snaps, and −1 + 20.01
    // is 19.01 and snaps, although 20.01 without a parent does not.
    for (const Case& c : cases) {
        SCOPED_TRACE("parent " + std::to_string(c.parent_y) + ", local " + std::to_string(c.local_y));
        av::app::StandaloneWorld w;
        av::SceneObject& rig = w.create_object("rig");
        rig.transform().set_position({0, c.parent_y, 0});
        // Turning the parent makes the camera's world rotation differ from its local one, so the
        // check on startPos proves that the local angles were recorded.
        rig.transform().set_euler({0, 90, 0});
        av::SceneObject& cam = w.create_object("cam", &rig);
        cam.transform().set_local_position({0, c.local_y, 0});
        cam.transform().set_local_euler({10, 20, 0});
        auto& controller = cam.add_component<CamController>();
        // The first frame records the starting rotation, so the tilt that is to be undone may only
        // be applied after it.
        w.step(0.1f);
        expect_euler(controller.startPos, {10, 20, 0});

        // A second round shows that the snap happens on each frame and is not spent after the
        // first.
        for (int frame = 0; frame < 2; ++frame) {
            cam.transform().set_local_euler({30, 40, 5});
            w.step(0.1f);
            expect_euler(cam.transform().local_euler(), c.snaps ? glm::vec3(10, 20, 0) : glm::vec3(30, 40, 5));
        }
    }
}

TEST_F(CameraCamControllerTest, EasesTiltAnglesOnlyAbove20AndNeverAppliesThem) {
    world.input().set_axis("Horizontal", 1.0f);
    world.input().set_axis("Vertical", 0.5f);
    av::SceneObject& cam = place("cam", {0, 30, 0}, {10, 20, 0});
    auto& controller = cam.add_component<CamController>();

    world.step(0.1f);

    // The axes are read into x and y as they are, and z stays at zero.
    expect_near(controller.input, {1.0f, 0.5f, 0.0f});
    // From the first frame's (10, 20, 0): x towards 22.5 by 0.175, y towards 70
    // and z towards 50 by 0.15.
    expect_euler(controller.rot, {12.1875f, 27.5f, 7.5f});
    // The eased angles stay in rot, and the camera keeps the rotation it was placed with.
    expect_euler(cam.transform().euler(), {10, 20, 0});

    // At height 10 the easing stops. The values in rot are held as they were, neither advanced nor
    // reset.
    cam.transform().set_position({0, 10, 0});
    world.step(0.1f);
    expect_euler(controller.rot, {12.1875f, 27.5f, 7.5f});
}

TEST_F(AccelerometerCalibratorTest, ReportsAccelerationRelativeToTheNeutralPostureForEveryReader) {
    world.input().set_acceleration({0.1f, 0.2f, -0.9f});
    auto& calibrator = place("calibrator", {0, 0, 0}).add_component<AccelerometerCalibrator>();
    world.step(0.02f);  // the first frame takes the neutral posture
    expect_near(AccelerometerCalibrator::CalliberatedInput, {0, 0, 0});

    world.input().set_acceleration({0.3f, 0.2f, -1.0f});
    world.step(0.02f);
    // The neutral posture is subtracted axis by axis: 0.3 − 0.1, 0.2 − 0.2 and −1.0 + 0.9.
    expect_near(AccelerometerCalibrator::CalliberatedInput, {0.2f, 0.0f, -0.1f});

    // Takes the current (0.3, 0.2, −1.0) as the new neutral posture, so the next frame reads zero
    // although the acceleration has not changed.
    calibrator.Calliberate();
    world.step(0.02f);
    expect_near(AccelerometerCalibrator::CalliberatedInput, {0, 0, 0});

    // A second calibrator's first frame re-takes the one class-wide posture.
    world.input().set_acceleration({0.0f, 0.0f, -1.0f});
    place("other", {0, 0, 0}).add_component<AccelerometerCalibrator>();
    world.step(0.02f);
    // Against the earlier posture this reading would have been (−0.3, −0.2, 0), so the zero proves
    // that the posture was replaced.
    expect_near(AccelerometerCalibrator::CalliberatedInput, {0, 0, 0});
    world.input().set_acceleration({0.5f, 0.0f, -1.0f});
    world.step(0.02f);
    expect_near(AccelerometerCalibrator::CalliberatedInput, {0.5f, 0.0f, 0.0f});
}

TEST_F(CockpitCamTest, KeepsTheFieldOfViewWithinItsBounds) {
    struct Case {
        bool default_bounds;
        float min_fov, max_fov, fov, expected;
    };
    // In rows with default_bounds set, 1 and 179 are never written to the component. They only
    // label the trace, and the expected values test its own defaults. The last row sits exactly on
    // the lower bound and must stay there.
    const std::vector<Case> cases = {{true, 1, 179, 0.5f, 1}, {true, 1, 179, 200, 179}, {true, 1, 179, 60, 60},
                                     {false, 30, 90, 20, 30}, {false, 30, 90, 100, 90}, {false, 30, 90, 30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fov) + " in " + std::to_string(c.min_fov) + ".." + std::to_string(c.max_fov));
        av::app::StandaloneWorld w;
        av::SceneObject& cam = w.create_object("cockpit");
        auto& camera = cam.add_component<av::Camera>();
        auto& cockpit = cam.add_component<CockpitCam>();
        if (!c.default_bounds) {
            cockpit.MinFOV = c.min_fov;
            cockpit.MaxFOV = c.max_fov;
        }
        // The value is set before the step because the clamping happens during the frame: with
        // bounds 30 to 90, a 20 becomes 30 and a 100 becomes 90.
        camera.field_of_view = c.fov;
        w.step(0.02f);
        EXPECT_FLOAT_EQ(camera.field_of_view, c.expected);
    }
}

}  // namespace
}  // namespace camera_test
