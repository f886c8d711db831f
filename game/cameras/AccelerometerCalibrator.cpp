/*
 * Keeps one reference reading and publishes each frame's difference from it: a reference of 0.2
 * and a reading of 0.5 on an axis give 0.3.
 */
#include "game/cameras/AccelerometerCalibrator.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

void AccelerometerCalibrator::Calliberate() { FirstInput = world().input().acceleration(); }

// The reference is shared, so another calibrator's first frame resets it for all.
void AccelerometerCalibrator::on_first_frame() { FirstInput = world().input().acceleration(); }

void AccelerometerCalibrator::on_frame() { CalliberatedInput = world().input().acceleration() - FirstInput; }

void AccelerometerCalibrator::bind(av::Binder<AccelerometerCalibrator>& b) {
    b.shared("FirstInput", &AccelerometerCalibrator::FirstInput);
    b.shared("CalliberatedInput", &AccelerometerCalibrator::CalliberatedInput);
    b.method("Calliberate", &AccelerometerCalibrator::Calliberate);
}

AV_REGISTER_COMPONENT(AccelerometerCalibrator)
