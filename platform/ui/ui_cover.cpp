/*
 * Fits a picture's UiRect round its parent on every frame: finds the enclosing rectangle, grows it
 * to the picture's shape, and overwrites the UiRect's anchors and offsets, so values set there by
 * others do not last.
 */
#include "platform/ui/ui_cover.h"

#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace av {

void UiCover::on_frame() {
    UiRect* rect = object().get_component<UiRect>();
    // Written as a negation so that a NaN aspect is turned away too.
    if (!rect || !(aspect > 0.0f)) return;
    const Screen& screen = world().screen();
    const ScreenRectangle whole{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // The rectangle of the nearest object above with a UiRect, else the screen.
    ScreenRectangle within = whole;
    for (const SceneObject* above = object().parent(); above; above = above->parent()) {
        if (const std::optional<ScreenRectangle> r = ui_rect_on_screen(*above, screen)) {
            within = *r;
            break;
        }
    }
    if (within.width <= 0.0f || within.height <= 0.0f) return;
    // The smallest rectangle of the picture's shape round the parent's.
    glm::vec2 size{within.width, within.width / aspect};
    // For aspect 2 in a 1000 x 800 parent, fitting the width gives 1000 x 500, which is too low,
    // so the height decides: 1600 x 800.
    if (size.y < within.height) size = {within.height * aspect, within.height};
    // Layout multiplies offsets by ui_scale, so it is divided out here.
    const glm::vec2 half = size / (2.0f * ui_scale(screen));  // reference pixels
    rect->anchor_min = rect->anchor_max = {0.5f, 0.5f};
    rect->offset_min = -half;
    rect->offset_max = half;
}

std::string UiCover::check_fields() const {
    return aspect > 0.0f ? std::string() : "aspect must be above 0, got " + std::to_string(aspect);
}

void UiCover::bind(Binder<UiCover>& b) { b.field("aspect", &UiCover::aspect); }

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::UiCover, "UiCover")
