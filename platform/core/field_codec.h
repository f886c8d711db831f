/*
 * Maps each supported field type to a FieldCodec with the same four static functions, so generic
 * code can name, write, read and follow a field without knowing its type. Reading returns an error
 * text, empty on success, and assigns the output only once the value has passed its checks.
 * References are looked up through the RefResolver handed down with each read, and the vector
 * codec applies its element's codec to each entry, so arrays nest.
 */
#pragma once
// Conversion of field values to and from JSON, for scene files, the scenario
// runner and operation arguments. One specialisation per field kind; arrays
// of any kind come from the std::vector specialisation.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace av {

/// Turns a reference path of a scene file into an object; null when it names nothing.
struct RefResolver {
    // May be left empty: the reference codecs then refuse every path, while null still clears a
    // reference.
    std::function<SceneObject*(std::string_view path)> resolve;
};

/// Where a reference field points: an object, and for component references the component.
struct RefTarget {
    // Tells an empty reference (true, with a null object) from a field that is no reference at all
    // (false).
    bool is_reference = false;
    SceneObject* object = nullptr;
    Component* component = nullptr;
};

// Declared but not defined, so a field type without a codec fails to compile. Enable is there for
// the specialisations that cover a whole family of types through enable_if: floating-point types,
// enums and component references.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {

inline std::string expected(const char* what, const nlohmann::json& j) {
    return std::string("expected ") + what + ", got " + j.dump();
}

/// Reads a JSON number into a float or double. Converting a finite double
/// beyond the target's range is undefined, so such a value is refused
/// (infinities and NaN convert as they are, for setters to check).
template <class F>
std::string number_from_json(const nlohmann::json& j, F& out) {
    const double d = j.get<double>();
    // For a float, 1e39 is refused because the largest float is about 3.4e38. For a double the
    // condition cannot hold, as no finite double exceeds its own maximum.
    if (std::isfinite(d) && std::abs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
        return "number " + j.dump() + " is outside the range of a float";
    }
    out = static_cast<F>(d);
    return {};
}

// The array must have exactly N numbers: [1, 2] is refused for a vec3 rather than filled up with a
// zero. Components gather in a local, so a bad third number does not leave `out` half written.
template <int N, class V>
std::string vector_from_json(const nlohmann::json& j, V& out, const char* what) {
    if (!j.is_array() || j.size() != N) return expected(what, j);
    V v{};
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) return expected(what, j);
        if (std::string e = number_from_json(j[i], v[i]); !e.empty()) return e;
    }
    out = v;
    return {};
}

}  // namespace detail

template <>
struct FieldCodec<bool> {
    static const char* type_name() { return "bool"; }
    static nlohmann::json to_json(bool v) { return v; }
    static std::string from_json(const nlohmann::json& j, bool& out, const RefResolver&) {
        // Numbers are not taken as booleans: 0 and 1 are refused.
        if (!j.is_boolean()) return detail::expected("a boolean", j);
        out = j.get<bool>();
        return {};
    }
    static RefTarget target(bool, int) { return {}; }
};

template <>
struct FieldCodec<int> {
    static const char* type_name() { return "int"; }
    static nlohmann::json to_json(int v) { return v; }
    static std::string from_json(const nlohmann::json& j, int& out, const RefResolver&) {
        // Goes by how the number is stored, so 3.0 is refused although its value is whole.
        if (!j.is_number_integer()) return detail::expected("an integer", j);
        constexpr long long lo = std::numeric_limits<int>::min();
        constexpr long long hi = std::numeric_limits<int>::max();
        // Unsigned values compare as unsigned: read as long long, a huge one would wrap.
        const bool in_range = j.is_number_unsigned()
                                  ? j.get<unsigned long long>() <= static_cast<unsigned long long>(hi)
                                  : j.get<long long>() >= lo && j.get<long long>() <= hi;
        if (!in_range) return "integer " + j.dump() + " is outside the 32-bit range";
        // The range test comes first because this cast would otherwise change the value:
        // 3000000000 is above 2147483647 and has already been refused. Any unsigned value that
        // gets here is small enough to read as long long.
        out = static_cast<int>(j.get<long long>());
        return {};
    }
    static RefTarget target(int, int) { return {}; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static const char* type_name() { return "float"; }
    static nlohmann::json to_json(F v) { return v; }
    static std::string from_json(const nlohmann::json& j, F& out, const RefResolver&) {
        // Integers count as numbers here, so a scene may write 3 for 3.0.
        if (!j.is_number()) return detail::expected("a number", j);
        return detail::number_from_json(j, out);
    }
    static RefTarget target(F, int) { return {}; }
};

/// Enums are stored as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* type_name() { return "enum"; }
    static nlohmann::json to_json(E v) { return static_cast<long long>(v); }
    static std::string from_json(const nlohmann::json& j, E& out, const RefResolver&) {
        if (!j.is_number_integer()) return detail::expected("an enum value (integer)", j);
        out = static_cast<E>(j.get<long long>());
        return {};
    }
    static RefTarget target(E, int) { return {}; }
};

template <>
struct FieldCodec<std::string> {
    static const char* type_name() { return "string"; }
    static nlohmann::json to_json(const std::string& v) { return v; }
    static std::string from_json(const nlohmann::json& j, std::string& out, const RefResolver&) {
        if (!j.is_string()) return detail::expected("a string", j);
        out = j.get<std::string>();
        return {};
    }
    static RefTarget target(const std::string&, int) { return {}; }
};

template <>
struct FieldCodec<glm::vec2> {
    static const char* type_name() { return "vec2"; }
    // The braces build a JSON array; nlohmann::json makes an object from such a list only when
    // every element is a pair starting with a string.
    static nlohmann::json to_json(const glm::vec2& v) { return {v.x, v.y}; }
    static std::string from_json(const nlohmann::json& j, glm::vec2& out, const RefResolver&) {
        return detail::vector_from_json<2>(j, out, "[x, y]");
    }
    static RefTarget target(const glm::vec2&, int) { return {}; }
};

template <>
struct FieldCodec<glm::vec3> {
    static const char* type_name() { return "vec3"; }
    static nlohmann::json to_json(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    static std::string from_json(const nlohmann::json& j, glm::vec3& out, const RefResolver&) {
        return detail::vector_from_json<3>(j, out, "[x, y, z]");
    }
    static RefTarget target(const glm::vec3&, int) { return {}; }
};

template <>
struct FieldCodec<glm::vec4> {
    static const char* type_name() { return "vec4"; }
    static nlohmann::json to_json(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
    static std::string from_json(const nlohmann::json& j, glm::vec4& out, const RefResolver&) {
        return detail::vector_from_json<4>(j, out, "[x, y, z, w]");
    }
    static RefTarget target(const glm::vec4&, int) { return {}; }
};

/// A reference to a scene object, written in scene files as its path ("Canvas/Panel") or null.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static const char* type_name() { return "object reference"; }
    static nlohmann::json to_json(const Ref<SceneObject>& v) {
        return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr);
    }
    static std::string from_json(const nlohmann::json& j, Ref<SceneObject>& out, const RefResolver& r) {
        // Null is a valid value that clears the reference, and it is handled before the resolver
        // is needed. A path that finds nothing is an error instead, so a misspelt path is reported
        // and not read as an empty reference.
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return detail::expected("an object path or null", j);
        if (!r.resolve) return "references cannot be set here";
        SceneObject* target = r.resolve(j.get<std::string>());
        if (!target) return "reference to nothing: no object at path " + j.dump();
        out.reset(target);
        return {};
    }
    static RefTarget target(const Ref<SceneObject>& v, int) { return {true, v.get(), nullptr}; }
};

/// A reference to a component: the path of its object, whose first component of
/// the field's class is taken.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static const char* type_name() { return "component reference"; }
    static nlohmann::json to_json(const Ref<C>& v) {
        return v ? nlohmann::json(v->object().name()) : nlohmann::json(nullptr);
    }
    static std::string from_json(const nlohmann::json& j, Ref<C>& out, const RefResolver& r) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return detail::expected("an object path or null", j);
        if (!r.resolve) return "references cannot be set here";
        SceneObject* target = r.resolve(j.get<std::string>());
        if (!target) return "reference to nothing: no object at path " + j.dump();
        // The path names only the object; the component is then searched for by type, so an object
        // that exists but lacks the class gets an error of its own.
        C* component = target->template get_component<C>();
        if (!component) return "object " + j.dump() + " has no component of the referenced class";
        out.reset(component);
        return {};
    }
    static RefTarget target(const Ref<C>& v, int) {
        // get() gives null for a destroyed component, so the object is asked for only while the
        // component is alive; otherwise both pointers are null but the field still counts as a
        // reference.
        C* c = v.get();
        return {true, c ? &c->object() : nullptr, c};
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    // Returns a std::string where the other codecs return a literal, because the name is put
    // together from the element's: a vector of int vectors reads "array of array of int".
    static std::string type_name() { return std::string("array of ") + FieldCodec<T>::type_name(); }
    static nlohmann::json to_json(const std::vector<T>& v) {
        nlohmann::json j = nlohmann::json::array();
        for (const T& e : v) j.push_back(FieldCodec<T>::to_json(e));
        return j;
    }
    static std::string from_json(const nlohmann::json& j, std::vector<T>& out, const RefResolver& r) {
        if (!j.is_array()) return detail::expected("an array", j);
        // Elements are read into a separate vector that replaces `out` only at the end, so one bad
        // element leaves the old array whole.
        std::vector<T> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                // std::vector<bool> packs its elements and hands out proxies, which cannot bind to
                // the bool& that from_json takes, so the value goes through a local.
                bool b = false;
                std::string e = FieldCodec<bool>::from_json(j[i], b, r);
                if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
                values[i] = b;
            } else {
                std::string e = FieldCodec<T>::from_json(j[i], values[i], r);
                // Each level puts its own index in front, so an error inside nested arrays reads
                // as a route: "[2]: [0]: expected an integer, got ...".
                if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
            }
        }
        out = std::move(values);
        return {};
    }
    // This codec is the one that uses the index: it picks the element whose target is wanted. A
    // negative or too large index gives the default RefTarget, which is not a reference.
    static RefTarget target(const std::vector<T>& v, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= v.size()) return {};
        if constexpr (std::is_same_v<T, bool>) {
            return {};
        } else {
            // The element gets -1 because it has no index of its own; single-value codecs ignore
            // it, and a nested vector answers it with the default RefTarget.
            return FieldCodec<T>::target(v[static_cast<std::size_t>(index)], -1);
        }
    }
};

}  // namespace av
