/*
 * Repeats an alert's text on a card that remains after the alert closes and then fades out.
 * on_frame starts the clock elapsed_ when the alert comes up, and the clock keeps running beneath
 * it, so the card shows only for what is left of `hold`. A negative elapsed_ means that no notice
 * is running.
 */
#include "game/store/CashNotice.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text_style.h"

// Full until the last `fade` seconds, then linear to 0: with hold 3 and fade 0.5, an elapsed time
// of 2.75 gives 0.5.
float CashNotice::opacity(float elapsed, float hold, float fade) {
    if (elapsed < 0.0f || elapsed >= hold) return 0.0f;
    return fade > 0.0f ? std::clamp((hold - elapsed) / fade, 0.0f, 1.0f) : 1.0f;
}

// Drops a notice left from before, and an alert already up counts as new on the next frame.
void CashNotice::on_activated() {
    elapsed_ = -1.0f;
    alert_was_up_ = false;
    show(false, 0.0f);
}

void CashNotice::on_frame() {
    const bool alert_up = alert && alert->active_in_hierarchy();
    if (alert_up && !alert_was_up_) {
        elapsed_ = 0.0f;
        // Copied once, as the alert comes up; later changes to its text do not reach the card.
        if (text && alert_text) text->text = alert_text->text;
    } else if (elapsed_ >= 0.0f) {
        elapsed_ += world().dt();
        if (elapsed_ >= hold) elapsed_ = -1.0f;
    }
    alert_was_up_ = alert_up;
    // While the alert is up it speaks for itself; the notice takes over where it stands.
    const float alpha = opacity(elapsed_, hold, fade);
    show(!alert_up && alpha > 0.0f, alpha);
}

void CashNotice::show(bool visible, float alpha) {
    if (!card) return;
    card->set_active(visible);
    if (av::Image* face = card->get_component<av::Image>()) face->color.a = alpha;
    if (!text) return;
    if (av::TextStyle* style = text->object().get_component<av::TextStyle>()) style->color.a = alpha;
}

std::string CashNotice::check_fields() const {
    if (hold <= 0.0f) return "hold must be above 0, got " + std::to_string(hold);
    // A fade longer than hold would start below full opacity: hold 2 with fade 4 begins at 0.5.
    if (fade < 0.0f || fade > hold) return "fade must be 0 to hold (" + std::to_string(hold) + "), got " + std::to_string(fade);
    return {};
}

void CashNotice::bind(av::Binder<CashNotice>& b) {
    b.field("alert", &CashNotice::alert);
    b.field("alert_text", &CashNotice::alert_text);
    b.field("card", &CashNotice::card);
    b.field("text", &CashNotice::text);
    b.field("hold", &CashNotice::hold);
    b.field("fade", &CashNotice::fade);
}

AV_REGISTER_COMPONENT(CashNotice)
