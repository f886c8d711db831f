#pragma once
// A decoration mover: every frame turns its object by the rotation speeds
// (degrees, local axes), then moves it by the translation speeds (units,
// local axes). Per frame, not per second.

#include "platform/core/registry.h"

class Translate : public av::Component {
public:
    float RotationSpeedX = 0.0f;
    float RotationSpeedY = 0.0f;
    float RotationSpeedZ = 0.0f;
    float TranslationSpeedX = 0.0f;
    float TranslationSpeedY = 0.0f;
    float TranslationSpeedZ = 0.0f;

    void on_frame() override;

    static void bind(av::Binder<Translate>& b);
};
