/*
 * Moves a horizontal scroll view from page to page by setting a target and letting on_frame glide
 * the view toward it. DragEnd, NextItem and PreviousItem write targetH and raise LerpH; on_frame
 * then moves the view, finds the nearest snap position and derives the page index and both step
 * permissions from it. The permissions therefore follow the view, while the steps are counted from
 * targetH. set_up has to run before any of this, since it finds the view and fills the snap
 * positions.
 */
#include "game/front_end/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/common/interpolation.h"
#include "game/level_play/Game_Manager.h"
#include "game/sound/PlaySound.h"

namespace {

// Equal within a relative tolerance of one millionth, with a floor of a few
// of the smallest floats so that a glide creeping toward 0 still arrives.
bool approximately(float a, float b) {
    // The floor also covers two equal zeros: the relative part is then 0, and the strict
    // comparison 0 < 0 would fail.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

void play_button_sound() {
    if (PlaySound* sound = PlaySound::instance.get()) sound->PlayButtonSound();
}

void set_control(const av::Ref<av::SceneObject>& control, bool shown) {
    if (av::SceneObject* o = control.get()) o->set_active(shown);
}

}  // namespace

void ScrollRectSnap::set_up() {
    scroll.reset(object().get_component<av::ScrollView>());
    if (scroll) scroll->inertia = false;
    // A single page has nothing to snap between (its step would be 1 / 0): it
    // gets no snap positions, and the steps that need them do nothing.
    points.clear();
    if (screens >= 2) {
        stepSize = 1.0f / static_cast<float>(screens - 1);
        points.resize(static_cast<std::size_t>(screens));
        // With 5 pages the step is 0.25 and the positions are 0, 0.25, 0.5, 0.75 and 1. They
        // ascend while page numbers descend, so points[4] belongs to page 0.
        for (std::size_t i = 0; i < points.size(); ++i) points[i] = stepSize * static_cast<float>(i);
    }
    if (enableScaling) {
        // Comes after the layout because DragEnd searches the positions. With 5 pages and both the
        // view and index1 at 1, DragEnd targets 1 and PreviousItem lowers that to 0.75, which is
        // page 1.
        DragEnd();
        PreviousItem();
    }
}

void ScrollRectSnap::on_activated() {
    set_up();
    // Restored after set_up, which may have changed targetH. Giving target and view the same value
    // lets a pending glide end on the next frame.
    if (scrol_cash != -1.0f) {
        targetH = scrol_cash;
        if (scroll) scroll->set_horizontal_normalized_position(scrol_cash);
    }
}

void ScrollRectSnap::on_first_frame() {
    set_up();
    if (Game_Manager::isLevel_Continue && Game_Manager::current_Level_unlocked >= 4) NextItem();
    // Stored last, so that a later activation returns to the target including the extra step
    // above.
    scrol_cash = targetH;
}

void ScrollRectSnap::on_frame() {
    if (av::ScrollView* view = scroll.get()) {
        if (LerpH) {
            const float t = scrollSpeed * scrollSpeedLst * view->elasticity;
            view->set_horizontal_normalized_position(game::lerp(view->horizontal_normalized_position(), targetH, t));
            if (approximately(view->horizontal_normalized_position(), targetH)) {
                LerpH = false;
                scrollSpeedLst = 1.0f;
            }
        }
        if (LerpV) {
            const float t = scrollSpeed * view->elasticity;
            view->set_vertical_normalized_position(game::lerp(view->vertical_normalized_position(), targetV, t));
            if (approximately(view->vertical_normalized_position(), targetV)) LerpV = false;
        }
    }
    // Scaled by the page of the frame before: the page is worked out below.
    if (enableScaling) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            av::SceneObject* item = items[i].get();
            if (!item) continue;
            const float s = static_cast<int>(i) == index ? kCurrentScale : kOtherScale;
            // Closes 30% of the remaining gap per frame: an element growing from 0.5 to 1.2 goes
            // to 0.71, then to about 0.86.
            item->transform().set_local_scale(game::lerp(item->transform().local_scale(), glm::vec3(s), kScaleFactor));
        }
    }
    if (scroll && !points.empty()) {
        const auto n = static_cast<std::size_t>(FindNearest(scroll->horizontal_normalized_position(), points));
        // Turns an ascending position into a descending page number: with 5 pages, 0.75 gives (1 -
        // 0.75) / 0.25 = page 1.
        index = static_cast<int>(std::ceil((1.0f - points[n]) / stepSize));
    }
    screen_bkw = index != screens - 1;
    set_control(previous_btn, screen_bkw);
    screen_fwd = index > 0;
    set_control(next_btn, screen_fwd);
}

void ScrollRectSnap::OnDrag() {
    // A glide still running would pull the view away from the drag.
    LerpH = false;
    LerpV = true;
    if (scroll) index1 = scroll->horizontal_normalized_position();
}

void ScrollRectSnap::DragEnd() {
    if (!scroll || !snapInH) return;
    const float p = scroll->horizontal_normalized_position();
    const float d = p - index1;
    // A rising position leads toward page 0: from 0.5 to 0.53, d is 0.03 and NextItem runs. The
    // step starts from targetH, not from where the drag ended.
    if (d > kDragThreshold) {
        NextItem();
    } else if (d < -kDragThreshold) {
        PreviousItem();
    } else if (!points.empty()) {
        targetH = points[static_cast<std::size_t>(FindNearest(p, points))];
        LerpH = true;
    }
}

void ScrollRectSnap::NextItem() {
    if (!screen_fwd) return;
    scrollSpeedLst = 1.0f;
    targetH += stepSize;
    // A second press during a glide can pass the end, because the view still permits it: with 5
    // pages, 0.75 goes to 1, then to 1.25, which wraps to 0.
    if (targetH > 1.0f) {
        targetH = 0.0f;
        scrollSpeedLst = kWrapSpeed;
    }
    LerpH = true;
    play_button_sound();
}

void ScrollRectSnap::PreviousItem() {
    if (!screen_bkw) return;
    scrollSpeedLst = 1.0f;
    targetH -= stepSize;
    if (targetH < 0.0f) {
        targetH = 1.0f;
        scrollSpeedLst = kWrapSpeed;
    }
    LerpH = true;
    play_button_sound();
}

int ScrollRectSnap::FindNearest(float f, const std::vector<float>& array) {
    int nearest = 0;
    float distance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < array.size(); ++i) {
        const float d = std::abs(array[i] - f);
        if (d < distance) {
            distance = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

std::string ScrollRectSnap::check_fields() const {
    if (screens >= 2) return {};
    return "screens is " + std::to_string(screens) + "; a carousel needs at least 2 pages (its step is 1 / (screens - 1))";
}

void ScrollRectSnap::bind(av::Binder<ScrollRectSnap>& b) {
    b.field("screens", &ScrollRectSnap::screens);
    b.field("snapInV", &ScrollRectSnap::snapInV);
    b.field("snapInH", &ScrollRectSnap::snapInH);
    b.field("enableScaling", &ScrollRectSnap::enableScaling);
    b.field("scrollSpeed", &ScrollRectSnap::scrollSpeed);
    b.field("scrollSpeedLst", &ScrollRectSnap::scrollSpeedLst);
    b.field("stepSize", &ScrollRectSnap::stepSize);
    b.field("points", &ScrollRectSnap::points);
    b.field("scroll", &ScrollRectSnap::scroll);
    b.field("LerpH", &ScrollRectSnap::LerpH);
    b.field("targetH", &ScrollRectSnap::targetH);
    b.field("LerpV", &ScrollRectSnap::LerpV);
    b.field("targetV", &ScrollRectSnap::targetV);
    b.field("items", &ScrollRectSnap::items);
    b.field("index", &ScrollRectSnap::index);
    b.field("index1", &ScrollRectSnap::index1);
    b.field("next_btn", &ScrollRectSnap::next_btn);
    b.field("previous_btn", &ScrollRectSnap::previous_btn);
    b.field("screen_fwd", &ScrollRectSnap::screen_fwd);
    b.field("screen_bkw", &ScrollRectSnap::screen_bkw);
    b.field("scrol_cash", &ScrollRectSnap::scrol_cash);
    b.method("OnDrag", &ScrollRectSnap::OnDrag);
    b.method("DragEnd", &ScrollRectSnap::DragEnd);
    b.method("NextItem", &ScrollRectSnap::NextItem);
    b.method("PreviousItem", &ScrollRectSnap::PreviousItem);
    b.method("FindNearest", &ScrollRectSnap::FindNearest);
}

AV_REGISTER_COMPONENT(ScrollRectSnap)
