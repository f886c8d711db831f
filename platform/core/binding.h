#pragma once
// A control binding: which operation a control calls, on which object. In a
// scene file: {"target": "Counter", "call": "DemoCounter.reset", "args": []}.
// Checked when the scene loads: the object must carry the class and the class
// must bind the operation with that many arguments.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/ref.h"

namespace av {

class ClassInfo;
struct MethodInfo;

struct Binding {
    Ref<SceneObject> target;
    const ClassInfo* target_class = nullptr;
    const MethodInfo* operation = nullptr;
    nlohmann::json args = nlohmann::json::array();
    std::string text;  // "Class.operation", as written

    /// Calls the operation on the target's first component of the class; false
    /// when the target or its component is gone, or the target is inactive.
    bool call() const;
};

template <>
struct FieldCodec<Binding> {
    static const char* type_name() { return "binding"; }
    static nlohmann::json to_json(const Binding& b) { return b.text; }
    static std::string from_json(const nlohmann::json& j, Binding& out, const RefResolver& r);
    static RefTarget target(const Binding& b, int) { return {true, b.target.get(), nullptr}; }
};

}  // namespace av
