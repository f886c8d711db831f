/*
 * Each frame adds the unscaled frame time to a clock, looks up the stored track at that time with
 * `at` and poses the ghost object there. The same clock measures the split when the shared ring
 * count rises, so pose and split agree. `fly` replaces the whole track, which must be sorted by
 * time because `at` searches it by halving.
 */
#include "game/level_play/hud/GhostFlight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/common/pref_keys.h"
#include "game/level_play/Game_Manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/text_style.h"

std::string ghost_split_text(float seconds_behind) {
    char text[32];
    // Rounding comes before the sign is chosen, so -0.04 becomes zero and reads "+0.0 s", not
    // "-0.0 s".
    const float tenths = std::round(seconds_behind * 10.0f) / 10.0f;
    std::snprintf(text, sizeof text, "%s%.1f s", tenths < 0.0f ? "-" : "+", std::abs(tenths));
    return text;
}

void GhostFlight::fly(std::vector<Point> track) { track_ = std::move(track); }

std::optional<GhostFlight::Point> GhostFlight::at(float seconds) const {
    if (track_.empty()) return std::nullopt;
    // Finds the first point later than `seconds`, so the point before it is at or before that
    // time. Times outside the track take the nearest end point unchanged, its own `seconds`
    // included.
    const auto later = std::upper_bound(track_.begin(), track_.end(), seconds,
                                        [](float s, const Point& p) { return s < p.seconds; });
    if (later == track_.begin()) return track_.front();
    if (later == track_.end()) return track_.back();
    const Point& a = *(later - 1);
    const Point& b = *later;
    const float span = b.seconds - a.seconds;
    // Between points at 2.0 s and 2.5 s, a time of 2.1 s gives k = 0.2, a fifth of the way.
    const float k = span > 0.0f ? (seconds - a.seconds) / span : 1.0f;
    Point p = a;
    p.seconds = seconds;
    p.position = a.position + (b.position - a.position) * k;
    p.rotation = glm::slerp(a.rotation, b.rotation, k);
    return p;
}

void GhostFlight::on_first_frame() {
    // Rings already counted when the level starts must not raise a split.
    rings_ = Game_Manager::sprite_obj_count;
    if (readout) readout->object().set_active(false);
}

void GhostFlight::on_frame() {
    clock_ += world().unscaled_dt();
    const bool shown = game::pref::has(world().prefs(), game::pref::Ghost) ? game::pref::get(world().prefs(), game::pref::Ghost) != 0
                                                                          : game::pref::Ghost.default_value != 0;
    const std::optional<Point> pose = shown ? at(static_cast<float>(clock_)) : std::nullopt;
    if (ghost) {
        if (ghost->active_self() != pose.has_value()) ghost->set_active(pose.has_value());
        if (pose) {
            ghost->transform().set_position(pose->position);
            ghost->transform().set_rotation(pose->rotation);
        }
    }
    if (Game_Manager::sprite_obj_count > rings_) {
        // Kept up to date even while the ghost is hidden, so that showing it again does not bring
        // up a split for an old ring.
        rings_ = Game_Manager::sprite_obj_count;
        if (shown) show_split(rings_);
    }
    if (readout_left_ > 0.0f) {
        readout_left_ -= world().unscaled_dt();
        if (readout_left_ <= 0.0f && readout) readout->object().set_active(false);
    }
}

void GhostFlight::show_split(int ring) {
    // The first point with at least this many rings marks when the best run got there. A run that
    // never got that far gives no split.
    const auto best = std::find_if(track_.begin(), track_.end(), [ring](const Point& p) { return p.rings >= ring; });
    if (best == track_.end() || !readout) return;
    const float behind = static_cast<float>(clock_) - best->seconds;
    readout->text = ghost_split_text(behind);
    if (av::TextStyle* style = readout->object().get_component<av::TextStyle>()) style->color = behind > 0.0f ? behind_color : ahead_color;
    readout->object().set_active(true);
    readout_left_ = readout_seconds;
}

void GhostFlight::bind(av::Binder<GhostFlight>& b) {
    b.field("ghost", &GhostFlight::ghost);
    b.field("readout", &GhostFlight::readout);
    b.field("readout_seconds", &GhostFlight::readout_seconds);
    b.field("ahead_color", &GhostFlight::ahead_color);
    b.field("behind_color", &GhostFlight::behind_color);
}

AV_REGISTER_COMPONENT(GhostFlight)
