/*
 * Each frame compares the shared ring count with the one last shown: a rise restarts the pulse,
 * which then fades over the following frames. The second label depends on `next_ring`, giving the
 * player's distance to that ring, or `land_text` when none is left and the count has reached the
 * route's total.
 */
#include "game/level_play/hud/RingCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "game/level_play/Game_Manager.h"
#include "game/level_play/hud/next_ring.h"
#include "game/route/Follow_Checkpoints.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

std::string ring_count_text(int passed, int total) {
    return "RING " + std::to_string(passed) + " / " + std::to_string(total);
}

std::string ring_distance_text(float metres) {
    // Rejects NaN and infinity before lround, whose result for them is unspecified.
    if (!std::isfinite(metres) || metres < 0.0f) return {};
    return "NEXT RING " + std::to_string(static_cast<long>(std::lround(metres))) + " m";
}

void RingCounter::on_first_frame() {
    shown_passed_ = Game_Manager::sprite_obj_count;
    // The resting colour is read before the first pulse tints the label, since `show_pulse` blends
    // from it every frame.
    if (const av::TextStyle* style = object().get_component<av::TextStyle>()) rest_color_ = style->color;
}

void RingCounter::on_frame() {
    const int passed = Game_Manager::sprite_obj_count;
    const int total = route ? static_cast<int>(route->checkpoints.size()) : 0;
    if (av::Label* label = object().get_component<av::Label>()) label->text = ring_count_text(passed, total);
    if (passed > shown_passed_) pulse_left_ = pulse_seconds;
    // Follows the count downwards too, so after a reset the next ring still pulses.
    shown_passed_ = passed;
    show_pulse();

    if (!distance) return;
    const Game_Manager* gm = Game_Manager::instance.get();
    const av::SceneObject* ring = route ? next_ring(*route) : nullptr;
    if (!ring) {
        // If no ring is on show but the count is still short of the total, the line stays empty
        // and does not tell the player to land.
        distance->text = total > 0 && passed >= total ? land_text : std::string();
        return;
    }
    if (!gm || !gm->player) {
        distance->text.clear();
        return;
    }
    distance->text = ring_distance_text(glm::distance(gm->player->transform().position(), ring->transform().position()));
}

void RingCounter::show_pulse() {
    pulse_left_ = std::max(pulse_left_ - world().unscaled_dt(), 0.0f);
    // k runs from 1 down to 0. With the defaults and 0.4 s left, k is 0.5: the scale is 1 + 0.5 ×
    // 0.25 = 1.125, while the colour is halfway back. Squaring makes the size settle faster than
    // the colour.
    const float k = pulse_seconds > 0.0f ? pulse_left_ / pulse_seconds : 0.0f;
    const float s = 1.0f + pulse_scale * k * k;
    transform().set_local_scale({s, s, 1.0f});
    if (av::TextStyle* style = object().get_component<av::TextStyle>()) style->color = rest_color_ + (pulse_color - rest_color_) * k;
}

void RingCounter::bind(av::Binder<RingCounter>& b) {
    b.field("route", &RingCounter::route);
    b.field("distance", &RingCounter::distance);
    b.field("land_text", &RingCounter::land_text);
    b.field("pulse_seconds", &RingCounter::pulse_seconds);
    b.field("pulse_scale", &RingCounter::pulse_scale);
    b.field("pulse_color", &RingCounter::pulse_color);
}

AV_REGISTER_COMPONENT(RingCounter)
