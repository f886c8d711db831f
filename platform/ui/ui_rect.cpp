/*
 * Registers UiRect and the names under which a scene file sets its anchors, offsets and pivot.
 */
#include "platform/ui/ui_rect.h"

namespace av {

void UiRect::bind(Binder<UiRect>& b) {
    b.field("anchor_min", &UiRect::anchor_min);
    b.field("anchor_max", &UiRect::anchor_max);
    b.field("offset_min", &UiRect::offset_min);
    b.field("offset_max", &UiRect::offset_max);
    b.field("pivot", &UiRect::pivot);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::UiRect, "UiRect")
