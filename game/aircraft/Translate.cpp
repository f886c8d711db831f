/*
 * Applies a fixed turn and a fixed move to its object on every frame, so the real speed depends on
 * the frame rate.
 */
#include "game/aircraft/Translate.h"

#include "platform/core/transform.h"

void Translate::on_frame() {
    // Turning first makes the move follow the newly turned axes; swapping the two would change the
    // path.
    transform().rotate({RotationSpeedX, RotationSpeedY, RotationSpeedZ});
    transform().translate({TranslationSpeedX, TranslationSpeedY, TranslationSpeedZ});
}

void Translate::bind(av::Binder<Translate>& b) {
    b.field("RotationSpeedX", &Translate::RotationSpeedX);
    b.field("RotationSpeedY", &Translate::RotationSpeedY);
    b.field("RotationSpeedZ", &Translate::RotationSpeedZ);
    b.field("TranslationSpeedX", &Translate::TranslationSpeedX);
    b.field("TranslationSpeedY", &Translate::TranslationSpeedY);
    b.field("TranslationSpeedZ", &Translate::TranslationSpeedZ);
}

AV_REGISTER_COMPONENT(Translate)
