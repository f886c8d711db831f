/*
 * Turns a JSON binding into pointers to a class and one of its operations, and runs that operation
 * on request. The names are looked up once, in from_json; call then finds the component afresh
 * each time, since the target may have changed or gone after loading. Both go through
 * component_of_class, so the check and the call pick a component by the same rule.
 */
#include "platform/core/binding.h"

#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace av {
namespace {

// Compares ClassInfo addresses, so a component whose own ClassInfo differs does not match, even if
// its class derives from the wanted one.
Component* component_of_class(const SceneObject& object, const ClassInfo* info) {
    for (const auto& c : object.components()) {
        if (&c->class_info() == info) return c.get();
    }
    return nullptr;
}

}  // namespace

bool Binding::call() const {
    SceneObject* object = target.get();
    // A control bound to an object that is not in play does nothing.
    if (!object || !operation || !object->active_in_hierarchy()) return false;
    Component* c = component_of_class(*object, target_class);
    if (!c) return false;
    const std::string error = operation->call(*c, args);
    if (!error.empty()) log().write("UI: binding " + text + ": " + error);
    return error.empty();
}

std::string FieldCodec<Binding>::from_json(const nlohmann::json& j, Binding& out, const RefResolver& r) {
    if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string()) {
        return detail::expected("{\"target\": PATH, \"call\": \"Class.operation\", \"args\": [...]}", j);
    }
    Binding b;
    std::string e = FieldCodec<Ref<SceneObject>>::from_json(j["target"], b.target, r);
    if (!e.empty()) return e;
    // A null "target" passes the Ref codec as an empty reference, so it is refused here, before
    // *b.target is used below.
    if (!b.target) return "a binding needs a target object";
    b.text = j["call"].get<std::string>();
    const std::size_t dot = b.text.find('.');
    if (dot == std::string::npos) return "\"call\" must be \"Class.operation\", got \"" + b.text + "\"";
    const std::string class_name = b.text.substr(0, dot);
    const std::string op = b.text.substr(dot + 1);
    b.target_class = ClassRegistry::instance().find(class_name);
    if (!b.target_class) return "unknown class \"" + class_name + "\"";
    b.operation = b.target_class->find_method(op);
    if (!b.operation) return "class " + class_name + " has no operation \"" + op + "\"";
    if (!component_of_class(*b.target, b.target_class)) {
        return "object \"" + b.target->name() + "\" has no " + class_name + " component";
    }
    // Without "args" the default empty array stays, which fits only an operation of arity 0.
    if (j.contains("args")) b.args = j["args"];
    if (!b.args.is_array() || b.args.size() != b.operation->arity) {
        return b.text + " takes " + std::to_string(b.operation->arity) + " argument(s)";
    }
    out = std::move(b);
    return {};
}

}  // namespace av
