#pragma once
// A dialog's card that ends a margin below its lowest shown control: the
// failed dialog holds three rows of buttons after a failure and two at the
// low-fuel stop, and its card fits either without an empty band at the
// bottom. The card and the controls share one parent and one anchor, so that
// their offsets compare directly; the card's top stays where it is.
//
// Scene file: {"class": "CardFit", "fields": {"card": "FailedDialogue/Card",
//              "controls": ["FailedDialogue/LifeBonus", "FailedDialogue/MenuButton"], "margin": 34}}

#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "platform/ui/ui_rect.h"

class CardFit : public av::Component {
public:
    av::Ref<av::UiRect> card;
    std::vector<av::Ref<av::UiRect>> controls;
    /// Reference pixels between the lowest shown control and the card's lower edge.
    float margin = 30.0f;

    /// After the frame's switching, so the card fits the controls drawn this frame.
    void on_after_frame() override;
    std::string check_fields() const override;

    static void bind(av::Binder<CardFit>& b);
};
