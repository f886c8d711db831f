#pragma once
// Cockpit view: keeps the vertical field of view of the camera on its own
// object within MinFOV..MaxFOV, every frame.

#include "platform/core/registry.h"

class CockpitCam : public av::Component {
public:
    float MinFOV = 1.0f;    // degrees
    float MaxFOV = 179.0f;  // degrees

    void on_frame() override;

    static void bind(av::Binder<CockpitCam>& b);
};
