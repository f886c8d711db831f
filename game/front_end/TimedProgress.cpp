/*
 * Adds up frame time from each activation and shows it as a share of `seconds` on the object's
 * Image.
 */
#include "game/front_end/TimedProgress.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

void TimedProgress::on_activated() {
    // A display shown again starts from empty instead of carrying on from its last wait.
    elapsed_ = 0.0f;
    show();
}

void TimedProgress::on_frame() {
    elapsed_ += world().dt();
    show();
}

void TimedProgress::show() {
    if (av::Image* image = object().get_component<av::Image>()) image->set_fill(elapsed_ / seconds);
}

std::string TimedProgress::check_fields() const {
    // `show` divides by this value, so zero is refused.
    return seconds > 0.0f ? std::string() : "seconds must be above 0, got " + std::to_string(seconds);
}

void TimedProgress::bind(av::Binder<TimedProgress>& b) { b.field("seconds", &TimedProgress::seconds); }

AV_REGISTER_COMPONENT(TimedProgress)
