/*
 * Exposes a label's text and font size to scene files.
 */
#include "platform/ui/label.h"

namespace av {

void Label::bind(Binder<Label>& b) {
    b.field("text", &Label::text);
    b.field("font_size", &Label::font_size);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::Label, "Label")
