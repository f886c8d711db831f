/*
 * Turns the time since the store's refill anchor into a line of text and rewrites it on the
 * object's label twice a second while the component is active.
 */
#include "game/store/RefillCountdown.h"

#include "game/store/Store_Manager.h"
#include "game/store/refill_period.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"

std::string refill_countdown_text(std::chrono::seconds since_anchor) {
    const std::chrono::seconds left = game::time_to_next_refill(since_anchor);
    if (left.count() <= 0) {
        return "A refill of " + std::to_string(game::refill_grant(game::refill_periods(since_anchor))) +
               " is ready: claim it";
    }
    // An anchor 85 seconds old leaves 330 - 85 = 245 seconds, shown as "4:05"; the padding zero
    // keeps it from reading "4:5".
    const long long seconds = left.count() % 60;
    return "Nothing to claim yet. Next refill in " + std::to_string(left.count() / 60) + (seconds < 10 ? ":0" : ":") +
           std::to_string(seconds);
}

void RefillCountdown::on_activated() {
    show();
    invoke_repeating("show", 0.5f, 0.5f);
}

// Each activation starts its own repeat, so this one must end here.
void RefillCountdown::on_deactivated() { cancel_invoke("show"); }

void RefillCountdown::show() {
    if (av::Label* label = object().get_component<av::Label>()) {
        label->text = refill_countdown_text(world().clock().now() - Store_Manager::lastTime);
    }
}

void RefillCountdown::bind(av::Binder<RefillCountdown>& b) { b.method("show", &RefillCountdown::show); }

AV_REGISTER_COMPONENT(RefillCountdown)
