/*
 * The delayed call finds its method by the name registered in bind.
 */
#include "game/aircraft/AAA.h"

#include "platform/core/world.h"

void AAA::on_first_frame() { invoke("Up", 3.0f); }

void AAA::Up() { world().scenes().load(1); }

void AAA::bind(av::Binder<AAA>& b) { b.method("Up", &AAA::Up); }

AV_REGISTER_COMPONENT(AAA)
