#include "app/demo/demo_components.h"

#include <string>

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace av::demo {

void DemoSpinner::on_first_frame() { log().write("DEMO: spinner \"" + object().name() + "\" started"); }

void DemoSpinner::on_frame() { transform().rotate({0.0f, degrees_per_second * world().dt(), 0.0f}); }

void DemoSpinner::bind(Binder<DemoSpinner>& b) { b.field("degrees_per_second", &DemoSpinner::degrees_per_second); }

void DemoCounter::on_first_frame() { invoke_repeating("tick", 1.0f, 1.0f); }

void DemoCounter::tick() {
    ++ticks;
    if (label) label->text = "Ticks: " + std::to_string(ticks);
    log().write("DEMO: tick " + std::to_string(ticks));
}

void DemoCounter::reset() {
    ticks = 0;
    if (label) label->text = "Ticks: 0";
}

void DemoCounter::pause() { world().set_time_scale(world().time_scale() > 0.0f ? 0.0f : 1.0f); }

void DemoCounter::bind(Binder<DemoCounter>& b) {
    b.field("ticks", &DemoCounter::ticks);
    b.field("label", &DemoCounter::label);
    b.method("tick", &DemoCounter::tick);
    b.method("reset", &DemoCounter::reset);
    b.method("pause", &DemoCounter::pause);
}

}  // namespace av::demo

AV_REGISTER_COMPONENT_AS(av::demo::DemoSpinner, "DemoSpinner")
AV_REGISTER_COMPONENT_AS(av::demo::DemoCounter, "DemoCounter")
