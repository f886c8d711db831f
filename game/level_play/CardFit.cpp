/*
 * Each frame finds the smallest lower offset among the shown controls and sets the card's lower
 * edge `margin` below it.
 */
#include "game/level_play/CardFit.h"

#include <algorithm>
#include <limits>

#include "platform/core/scene_object.h"

void CardFit::on_after_frame() {
    if (!card) return;
    float lowest = std::numeric_limits<float>::infinity();
    for (const av::Ref<av::UiRect>& control : controls) {
        if (control && control->object().active_self()) lowest = std::min(lowest, control->offset_min.y);
    }
    // Controls at 40 and -20 with a margin of 30 put the edge at -50; with none shown the card
    // keeps its last edge.
    if (lowest != std::numeric_limits<float>::infinity()) card->offset_min.y = lowest - margin;
}

std::string CardFit::check_fields() const {
    return margin >= 0.0f ? std::string() : "margin must be 0 or more, got " + std::to_string(margin);
}

void CardFit::bind(av::Binder<CardFit>& b) {
    b.field("card", &CardFit::card);
    b.field("controls", &CardFit::controls);
    b.field("margin", &CardFit::margin);
}

AV_REGISTER_COMPONENT(CardFit)
