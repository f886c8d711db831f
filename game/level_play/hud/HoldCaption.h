#pragma once
// The caption of a control that acts only while held (the brake): it says
// so at rest and says what is happening while a finger is on it.
//
// Scene file: {"class": "HoldCaption", "fields": {"button": "GamePlay/HoldButton",
//              "idle_text": "HOLD TO\nBRAKE", "held_text": "BRAKING"}}

#include <string>

#include "platform/core/registry.h"
#include "platform/ui/button.h"

class HoldCaption : public av::Component {
public:
    av::Ref<av::Button> button;
    std::string idle_text;
    std::string held_text;

    void on_frame() override;

    static void bind(av::Binder<HoldCaption>& b);
};
