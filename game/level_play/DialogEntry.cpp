/*
 * Drives a dialog's entrance with two values: wait_left_ runs down first, then progress_ climbs
 * from 0 to 1, and pose() turns it into the children's scale and offset and the shade's alpha.
 * enter_after() rewinds both; on_frame() rests once progress_ is 1.
 */
#include "game/level_play/DialogEntry.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

void DialogEntry::on_activated() {
    if (auto_enter) enter_after(delay);
}

void DialogEntry::enter_after(float seconds) {
    wait_left_ = std::max(seconds, 0.0f);
    progress_ = 0.0f;
    pose(0.0f);
}

void DialogEntry::on_frame() {
    if (progress_ >= 1.0f) return;
    float dt = world().unscaled_dt();
    if (wait_left_ > 0.0f) {
        // Only the time beyond the wait moves the content: with 0.01 s left and a frame of 0.03 s,
        // 0.02 s goes into the rise.
        const float waited = std::min(wait_left_, dt);
        wait_left_ -= waited;
        dt -= waited;
        if (wait_left_ > 0.0f) return;
    }
    progress_ = duration > 0.0f ? std::min(progress_ + dt / duration, 1.0f) : 1.0f;
    // A first frame with no time left over still shows the content, at its start.
    pose(std::max(progress_, 1e-3f));
}

void DialogEntry::pose(float progress) {
    const std::vector<av::SceneObject*>& parts = object().children();
    // Taken before the first move and kept, so that a second entry does not mistake shifted places
    // for the resting ones.
    if (rest_.size() != parts.size()) {
        rest_.clear();
        for (const av::SceneObject* part : parts) rest_.push_back(part->transform().local_position());
    }
    // Fast at first, slow at the end: progress 0.5 gives 0.75, which leaves a rise of 60 with 15
    // to go.
    const float eased = 1.0f - (1.0f - progress) * (1.0f - progress);
    const float shown = progress > 0.0f ? 1.0f : 0.0f;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        av::Transform& t = parts[i]->transform();
        t.set_local_scale({shown, shown, 1.0f});
        t.set_local_position(rest_[i] - glm::vec3(0.0f, rise * (1.0f - eased), 0.0f));
    }
    if (shade) shade->color.a = shade_alpha * eased;
}

void DialogEntry::close() { object().set_active(false); }

void DialogEntry::bind(av::Binder<DialogEntry>& b) {
    b.field("shade", &DialogEntry::shade);
    b.field("shade_alpha", &DialogEntry::shade_alpha);
    b.field("delay", &DialogEntry::delay);
    b.field("duration", &DialogEntry::duration);
    b.field("rise", &DialogEntry::rise);
    b.field("auto_enter", &DialogEntry::auto_enter);
    b.method("close", &DialogEntry::close);
}

AV_REGISTER_COMPONENT(DialogEntry)
