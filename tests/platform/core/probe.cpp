/*
 * Binds the members of two test components to names and registers the classes as "CoreProbe" and
 * "CoreFields", so that messages, timed calls and the registry can reach them by text. What a
 * probe receives goes through note, which appends one entry to the shared journal and then runs
 * the action a test stored under that name.
 */
#include "tests/platform/core/probe.h"

#include "platform/core/scene_object.h"

namespace av::test {

void Probe::bind(Binder<Probe>& b) {
    b.field("label", &Probe::label);
    b.method("ping", &Probe::ping);
    b.method("pong", &Probe::pong);
    b.method("cancel_self", &Probe::cancel_self);
    b.method("takes_text", &Probe::takes_text);
}

std::vector<std::string>& Probe::journal() {
    static std::vector<std::string> entries;
    return entries;
}

void Probe::ping() {
    // Raised before the note, so an action on "ping" already sees the new count.
    ++pings;
    note("ping");
}

void Probe::cancel_self() {
    note("cancel_self");
    cancel_invoke("cancel_self");
}

void Probe::note(const std::string& what) {
    // Written before the action runs, so hooks that the action sets off come later in the journal.
    journal().push_back((label.empty() ? object().name() : label) + "." + what);
    if (const auto it = actions.find(what); it != actions.end()) {
        // Copied: the action may replace itself.
        const auto action = it->second;
        action(*this);
    }
}

void Fields::bind(Binder<Fields>& b) {
    b.field("flag", &Fields::flag);
    b.field("count", &Fields::count);
    b.field("speed", &Fields::speed);
    b.field("text", &Fields::text);
    b.field("size", &Fields::size);
    b.field("offset", &Fields::offset);
    b.field("mode", &Fields::mode);
    b.field("target", &Fields::target);
    b.field("probe", &Fields::probe);
    b.field("counts", &Fields::counts);
    b.field("flags", &Fields::flags);
    b.field("targets", &Fields::targets);
    b.field("on_press", &Fields::on_press);
    b.shared("shared_count", &Fields::shared_count);
    b.shared("shared_text", &Fields::shared_text);
    // A null setter makes the property read-only.
    b.property("doubled_count", &Fields::doubled_count, nullptr);
    b.method("add", &Fields::add);
    b.method("clear", &Fields::clear);
}

}  // namespace av::test

AV_REGISTER_COMPONENT_AS(av::test::Probe, "CoreProbe")
AV_REGISTER_COMPONENT_AS(av::test::Fields, "CoreFields")
