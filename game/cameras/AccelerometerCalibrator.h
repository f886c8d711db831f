#pragma once
// Tilt input relative to a neutral posture. All state is class-wide, so one
// calibration serves every reader of CalliberatedInput.

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

class AccelerometerCalibrator : public av::Component {
public:
    /// Current device acceleration minus the neutral posture, refreshed every
    /// frame; (0, 0, 0) until the first frame of a calibrator.
    static inline glm::vec3 CalliberatedInput{0.0f};

    /// Takes the current device acceleration as the new neutral posture.
    void Calliberate();

    void on_first_frame() override;
    void on_frame() override;

    static void bind(av::Binder<AccelerometerCalibrator>& b);

private:
    static inline glm::vec3 FirstInput{0.0f};  // the neutral posture
};
