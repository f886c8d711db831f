#pragma once
// The paged carousel of level selection: turns the horizontal scroll view on
// its object into pages. The view rests only on `screens` evenly spaced snap
// positions; page 0 rests at horizontal position 1 and the last page at 0. A
// drag that ends more than 0.02 from the position OnDrag recorded moves one
// page its way, however long it was; a shorter one snaps to the nearest
// position. The next and previous controls step a page and wrap from one end
// to the other; the current page's element grows to 1.2 while the others
// shrink to 0.5; each control hides at the end it cannot step past.
//
// Every movement after a drag is this component's glide, so the view's own
// inertia is switched off. The glide is per frame, not per second:
// position = Lerp(position, targetH, scrollSpeed × scrollSpeedLst × the
// view's elasticity) each frame, so it runs faster on faster devices.
//
// Hazard: `targetH` accumulates steps by repeated single-precision addition
// and subtraction, so it can land a hair past an end and wrap (with 4 pages,
// three previous steps from 1 give about −0.00000006, which wraps to 1).
// That is the carousel's behaviour; do not round it away.

#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "platform/ui/scroll_view.h"

class ScrollRectSnap : public av::Component {
public:
    static constexpr float kDragThreshold = 0.02f;  // of the normalized position
    static constexpr float kWrapSpeed = 5.0f;       // glide multiplier after a wrap-around
    static constexpr float kCurrentScale = 1.2f;
    static constexpr float kOtherScale = 0.5f;
    static constexpr float kScaleFactor = 0.3f;  // per frame

    // Fields in declaration order.
    int screens = 1;  // pages; a scene must give at least 2
    bool snapInV = true;  // declared only: no behaviour depends on it
    bool snapInH = true;
    bool enableScaling = true;  // also runs DragEnd and PreviousItem in every set-up
    float scrollSpeed = 2.0f;
    float scrollSpeedLst = 1.0f;  // 1, or kWrapSpeed after a wrap until the glide ends
    float stepSize = 0.0f;        // 1 / (screens − 1)
    std::vector<float> points;    // points[i] = stepSize × i
    av::Ref<av::ScrollView> scroll;  // the view on this object, found in set-up
    bool LerpH = false;
    float targetH = 0.0f;
    bool LerpV = false;
    float targetV = 0.0f;  // never changed: the vertical glide always heads for 0
    std::vector<av::Ref<av::SceneObject>> items;  // one element per page, scaled by page
    int index = 1;  // the current page
    float index1 = 1.0f;  // the horizontal position OnDrag recorded
    av::Ref<av::SceneObject> next_btn;
    av::Ref<av::SceneObject> previous_btn;
    bool screen_fwd = true;  // a next step is allowed
    bool screen_bkw = true;  // a previous step is allowed
    float scrol_cash = -1.0f;  // the target remembered on the first frame; −1: none yet

    void on_activated() override;
    void on_first_frame() override;
    void on_frame() override;
    std::string check_fields() const override;

    /// Stops the horizontal glide, starts the vertical one and records the
    /// horizontal position in `index1`.
    void OnDrag();
    /// A page step if the view moved more than kDragThreshold since OnDrag,
    /// else a snap to the nearest position.
    void DragEnd();
    /// One page toward position 1 (wrapping to 0), with the button sound; only while `screen_fwd`.
    void NextItem();
    /// One page toward position 0 (wrapping to 1), with the button sound; only while `screen_bkw`.
    void PreviousItem();
    /// The index of the entry of `array` nearest to `f`; the lower one on a
    /// tie; 0 for an empty array.
    int FindNearest(float f, const std::vector<float>& array);

    static void bind(av::Binder<ScrollRectSnap>& b);

private:
    /// What activation and the first frame both do: find the view, lay out the snap positions, settle.
    void set_up();
};
