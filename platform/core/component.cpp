/*
 * Passes a component's requests on to the world its object belongs to. Timed calls are first
 * resolved from an operation name to its MethodInfo, so a wrong name is logged at the request and
 * never reaches the scheduler. The world is reached through object_, so timed calls and routines
 * need a component that is already attached to an object.
 */
#include "platform/core/component.h"

#include <string>

#include "platform/core/registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace av {

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return object_->world(); }

// The flag is stored before the world is told, so the world's handler reads the new value. Setting
// the same value again notifies nobody, and without an object only the flag changes.
void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) world().on_enabled_changed(*this);
}

namespace {

const MethodInfo* resolve_timed_operation(const Component& c, std::string_view operation) {
    const MethodInfo* m = c.class_info().find_method(operation);
    if (!m || m->arity != 0) {
        log().write("CORE: Trying to invoke " + c.class_info().name + "." + std::string(operation) +
                    ": no such operation without arguments; nothing scheduled");
        return nullptr;
    }
    return m;
}

}  // namespace

void Component::invoke(std::string_view operation, float delay_seconds) {
    if (const MethodInfo* m = resolve_timed_operation(*this, operation)) {
        // A period of 0 marks a call that does not repeat; invoke_repeating refuses that value, so
        // the two kinds cannot be confused.
        world().schedule_call(*this, *m, delay_seconds, 0.0f);
    }
}

void Component::invoke_repeating(std::string_view operation, float delay_seconds, float period_seconds) {
    // Written as a negation so that NaN is refused too: every comparison with NaN is false, and a
    // test for <= 0 would let it through.
    if (!(period_seconds > 0.0f)) {
        log().write("CORE: Trying to invoke " + class_info().name + "." + std::string(operation) +
                    " repeatedly with a period of " + std::to_string(period_seconds) +
                    " s; the period must be above 0; nothing scheduled");
        return;
    }
    if (const MethodInfo* m = resolve_timed_operation(*this, operation)) {
        world().schedule_call(*this, *m, delay_seconds, period_seconds);
    }
}

void Component::cancel_invoke(std::string_view operation) { world().cancel_calls(*this, operation); }

void Component::cancel_invoke() { world().cancel_all_calls(*this); }

bool Component::is_invoking(std::string_view operation) const { return world().has_calls(*this, operation); }

bool Component::is_invoking() const { return world().has_any_calls(*this); }

RoutineHandle Component::start_routine(Routine routine) { return world().start_routine(*this, std::move(routine)); }

void Component::stop_routine(RoutineHandle handle) { world().stop_routine(handle); }

void Component::stop_all_routines() { world().stop_routines_of(*this); }

}  // namespace av
