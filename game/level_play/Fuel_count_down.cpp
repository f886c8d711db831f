/*
 * Counts down from 3 by frame time, writes the value to a label, and hides the background once the
 * count drops below 1.
 */
#include "game/level_play/Fuel_count_down.h"

#include "game/common/number_format.h"
#include "platform/core/world.h"

void Fuel_count_down::on_first_frame() { count_down_time = 3.0f; }

void Fuel_count_down::on_frame() {
    count_down_time -= world().dt();
    if (count_down_text) count_down_text->text = game::zero_padded(count_down_time, 1);
    if (count_down_time < 1.0f) {
        if (fuel_counter_bg) fuel_counter_bg->set_active(false);
        // Rearmed while hiding, so that the next countdown starts from 3 instead of ending at
        // once.
        count_down_time = 3.0f;
    }
}

void Fuel_count_down::bind(av::Binder<Fuel_count_down>& b) {
    b.field("fuel_counter_bg", &Fuel_count_down::fuel_counter_bg);
    b.field("count_down_text", &Fuel_count_down::count_down_text);
    b.field("count_down_time", &Fuel_count_down::count_down_time);
}

AV_REGISTER_COMPONENT(Fuel_count_down)
