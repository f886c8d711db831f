/*
 * Implements two scene components that show per-frame work, repeated calls, input, the clock and
 * an HTTP request. The counter's state is changed by its frame hook and by methods that bind()
 * also publishes by name, and its progress goes to the log.
 */
#include "app/demo/demo_components.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/device/clock.h"
#include "platform/log/log.h"
#include "platform/net/http.h"

namespace av::demo {

void DemoSpinner::on_first_frame() { log().write("DEMO: spinner \"" + object().name() + "\" started"); }

// Scaling by the frame's time makes the speed independent of the frame rate: 90 degrees per second
// at 1/60 s turns 1.5 degrees a frame.
void DemoSpinner::on_frame() { transform().rotate({0.0f, degrees_per_second * world().dt(), 0.0f}); }

void DemoSpinner::bind(Binder<DemoSpinner>& b) { b.field("degrees_per_second", &DemoSpinner::degrees_per_second); }

// The string is the name that bind() gives the method, so the two have to change together.
void DemoCounter::on_first_frame() { invoke_repeating("tick", 1.0f, 1.0f); }

void DemoCounter::on_frame() {
    const Input& input = world().input();
    // Follows the first touch in the list and keeps its last position after the touches end.
    if (!input.touches().empty()) last_touch = input.touches().front().position;
    if (input.back_pressed()) {
        ++back_presses;
        log().write("DEMO: back key");
    }
    clock_text = format_date_time(world().clock().now());
}

void DemoCounter::tick() {
    ++ticks;
    ++total_ticks;
    if (label) label->text = "Ticks: " + std::to_string(ticks);
    log().write("DEMO: tick " + std::to_string(ticks));
}

// Clears this counter alone; total_ticks, shared by all counters, goes on.
void DemoCounter::reset() {
    ticks = 0;
    if (label) label->text = "Ticks: 0";
}

// Toggles between stopped and normal speed. A scale of 0.5 goes to 0 and then to 1, not back to
// 0.5.
void DemoCounter::pause() { world().set_time_scale(world().time_scale() > 0.0f ? 0.0f : 1.0f); }

void DemoCounter::fetch(std::string url) { start_routine(fetch_routine(std::move(url))); }

// Takes `url` by value so that the coroutine has its own copy.
Routine DemoCounter::fetch_routine(std::string url) {
    const std::shared_ptr<Download> reply = world().http().get(url);
    // The frame keeps `reply` alive; the condition only borrows it (g++ 12
    // destroys a lambda temporary in a co_await expression twice, so it must
    // not own anything).
    const Download* pending = reply.get();
    co_await wait_until([pending] { return pending->done(); });
    if (reply->ok) {
        log().write("DEMO: fetched " + reply->body);
    } else {
        log().write("DEMO: fetch failed: " + reply->error);
    }
}

void DemoCounter::bind(Binder<DemoCounter>& b) {
    b.shared("total_ticks", &DemoCounter::total_ticks);
    b.field("ticks", &DemoCounter::ticks);
    b.field("label", &DemoCounter::label);
    b.field("markers", &DemoCounter::markers);
    b.field("last_touch", &DemoCounter::last_touch);
    b.field("back_presses", &DemoCounter::back_presses);
    b.field("clock_text", &DemoCounter::clock_text);
    b.method("tick", &DemoCounter::tick);
    b.method("reset", &DemoCounter::reset);
    b.method("pause", &DemoCounter::pause);
    b.method("fetch", &DemoCounter::fetch);
}

}  // namespace av::demo

AV_REGISTER_COMPONENT_AS(av::demo::DemoSpinner, "DemoSpinner")
AV_REGISTER_COMPONENT_AS(av::demo::DemoCounter, "DemoCounter")
