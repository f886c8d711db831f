#pragma once
// A two-part arrow whose halves show alternately, swapping every 0.7 s of
// game time from 0.7 s after its first frame; the first swap shows Arrow2 alone.
//
// The halves are av::Image components; drawn means enabled.

#include "platform/core/registry.h"
#include "platform/ui/image.h"

class animateArrow : public av::Component {
public:
    av::Ref<av::Image> Arrow1;
    av::Ref<av::Image> Arrow2;
    bool isActive = true;  // which half shows next

    void on_first_frame() override;

    /// One swap (repeating timed call).
    void animate_Arrow();

    static void bind(av::Binder<animateArrow>& b);
};
