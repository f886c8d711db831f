/*
 * Reads parameters from four maps, one per kind, through one shared lookup that answers false or 0
 * for an unset name without adding it. bind publishes the state and the calls that change
 * parameters, but none of the getters.
 */
#include "platform/anim/animator.h"

namespace av {

bool Animator::get_bool(std::string_view name) const { return lookup(bools_, name); }
int Animator::get_integer(std::string_view name) const { return lookup(integers_, name); }
float Animator::get_float(std::string_view name) const { return lookup(floats_, name); }
bool Animator::is_trigger_set(std::string_view name) const { return lookup(triggers_, name); }

void Animator::bind(Binder<Animator>& b) {
    b.field("state", &Animator::state);
    b.method("set_bool", &Animator::set_bool);
    b.method("set_integer", &Animator::set_integer);
    b.method("set_float", &Animator::set_float);
    b.method("set_trigger", &Animator::set_trigger);
    b.method("reset_trigger", &Animator::reset_trigger);
}

}  // namespace av

AV_REGISTER_COMPONENT_AS(av::Animator, "Animator")
