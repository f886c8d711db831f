/*
 * Copies the handle's rest rectangle onto this object's UiRect every frame, so the ring follows a
 * change of screen size.
 */
#include "game/aircraft/StickRing.h"

#include "game/aircraft/Aircraft_Handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

void StickRing::on_frame() {
    av::UiRect* rect = object().get_component<av::UiRect>();
    if (!rect) return;
    const av::Screen& screen = world().screen();
    const av::ScreenRectangle rest = Aircraft_Handle::rest_rect(screen);
    const float scale = av::ui_scale(screen);  // screen pixels per reference pixel
    // With both anchors on one point the offsets alone give place and size; at scale 2, pixel 100
    // becomes 50.
    rect->anchor_min = rect->anchor_max = {0.0f, 0.0f};
    rect->offset_min = glm::vec2(rest.x, rest.y) / scale;
    rect->offset_max = glm::vec2(rest.x + rest.width, rest.y + rest.height) / scale;
}

void StickRing::bind(av::Binder<StickRing>&) {}

AV_REGISTER_COMPONENT(StickRing)
