/*
 * Schedules the removal by method name, so the bound name must match the invoked one.
 */
#include "game/route/destroyThis.h"

#include "platform/core/world.h"

void destroyThis::on_first_frame() { invoke("destroyMe", 6.0f); }

void destroyThis::destroyMe() { world().remove(object()); }

void destroyThis::bind(av::Binder<destroyThis>& b) { b.method("destroyMe", &destroyThis::destroyMe); }

AV_REGISTER_COMPONENT(destroyThis)
