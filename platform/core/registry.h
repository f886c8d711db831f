#pragma once
// The class registry: which component classes exist, and which of their
// fields and operations are reachable by name.
//
// Each component class lists its names once, in a static `bind` function:
//
//   void Game_Manager::bind(Binder<Game_Manager>& b) {
//       b.field("current_Level", &Game_Manager::current_Level);
//       b.shared("isPause", &Game_Manager::isPause);
//       b.method("countScore", &Game_Manager::countScore);
//   }
//   AV_REGISTER_COMPONENT(Game_Manager)
//
// The registry turns names into member pointers once; scene files, the
// scenario runner, timed calls and named messages then go through the
// resolved entries. Shared (class-wide) fields remember their declared value
// so that `reset_shared_state()` can restore it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/string_map.h"

namespace av {

using Json = nlohmann::json;

/// A field reachable by name. `get` and `set` work on one component; for a
/// shared field the component is ignored (may be null).
struct FieldInfo {
    std::string name;
    std::string type_name;
    bool is_shared = false;
    std::function<Json(const Component*)> get;
    /// Sets from JSON; returns an error text, empty on success.
    std::function<std::string(Component*, const Json&, const RefResolver&)> set;
    /// Where a reference field (or element `index` of an array of references) points.
    std::function<RefTarget(const Component*, int index)> target;
};

/// An operation reachable by name. Arguments come as a JSON array.
struct MethodInfo {
    std::string name;
    std::size_t arity = 0;
    /// Calls the operation; returns an error text (bad arguments), empty on success.
    std::function<std::string(Component&, const Json& args)> call;
};

/// Hooks a class overrides, found at compile time when the class is registered.
enum HookBits : unsigned {
    kHookFrame = 1u << 0,
    kHookAfterFrame = 1u << 1,
    kHookPhysicsStep = 1u << 2,
    kHookFirstFrame = 1u << 3,
};

class ClassInfo {
public:
    std::string name;
    unsigned hooks = 0;
    /// Makes a new component of this class (null for classes that cannot be made by name).
    std::function<std::unique_ptr<Component>()> factory;

    const FieldInfo* find_field(std::string_view field_name) const;
    const MethodInfo* find_method(std::string_view method_name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }

    void add_field(FieldInfo f);
    void add_method(MethodInfo m);

private:
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    StringMap<std::size_t> field_index_;
    StringMap<std::size_t> method_index_;
};

class ClassRegistry {
public:
    static ClassRegistry& instance();

    const ClassInfo* find(std::string_view class_name) const;
    /// The entry of a C++ type; made (unnamed, nothing bound) if the type was never registered.
    template <class T>
    ClassInfo& of();

    template <class T>
    ClassInfo& register_class(std::string name);

    /// Restores every shared field to the value it had when it was bound.
    void reset_shared_state();
    void add_shared_reset(std::function<void()> reset) { shared_resets_.push_back(std::move(reset)); }

private:
    ClassInfo& entry_for(std::type_index type);

    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> by_type_;
    StringMap<ClassInfo*> by_name_;
    std::vector<std::function<void()>> shared_resets_;
};

inline void reset_shared_state() { ClassRegistry::instance().reset_shared_state(); }

namespace detail {

template <class T>
unsigned hook_bits() {
    unsigned bits = 0;
    if (!std::is_same_v<decltype(&T::on_frame), decltype(&Component::on_frame)>) bits |= kHookFrame;
    if (!std::is_same_v<decltype(&T::on_after_frame), decltype(&Component::on_after_frame)>) bits |= kHookAfterFrame;
    if (!std::is_same_v<decltype(&T::on_physics_step), decltype(&Component::on_physics_step)>) bits |= kHookPhysicsStep;
    if (!std::is_same_v<decltype(&T::on_first_frame), decltype(&Component::on_first_frame)>) bits |= kHookFirstFrame;
    return bits;
}

template <class A>
using arg_value_t = std::remove_cvref_t<A>;

}  // namespace detail

template <class T>
class Binder {
public:
    explicit Binder(ClassInfo& info) : info_(info) {}

    /// A per-instance field.
    template <class F>
    void field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type_name = FieldCodec<F>::type_name();
        f.get = [member](const Component* c) { return FieldCodec<F>::to_json(static_cast<const T*>(c)->*member); };
        f.set = [member](Component* c, const Json& j, const RefResolver& r) {
            return FieldCodec<F>::from_json(j, static_cast<T*>(c)->*member, r);
        };
        f.target = [member](const Component* c, int index) {
            return FieldCodec<F>::target(static_cast<const T*>(c)->*member, index);
        };
        info_.add_field(std::move(f));
    }

    /// A per-instance value reached through accessors instead of a member: a
    /// computed read-out (`is_playing`) or a value whose setter checks or clamps
    /// (`set_value`). The getter is `F (T::*)() const` (F may be returned by
    /// const reference); the setter takes F by value or const reference. Pass
    /// nullptr as the setter for a read-only value: setting it by name is an error.
    template <class G, class S>
    void property(std::string name, G getter, S setter) {
        using F = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        FieldInfo f;
        f.type_name = FieldCodec<F>::type_name();
        f.get = [getter](const Component* c) { return FieldCodec<F>::to_json((static_cast<const T*>(c)->*getter)()); };
        if constexpr (std::is_null_pointer_v<S>) {
            f.set = [field_name = name](Component*, const Json&, const RefResolver&) {
                return "field \"" + field_name + "\" is read-only";
            };
        } else {
            f.set = [getter, setter](Component* c, const Json& j, const RefResolver& r) {
                T* self = static_cast<T*>(c);
                F value = (static_cast<const T*>(self)->*getter)();
                std::string error = FieldCodec<F>::from_json(j, value, r);
                if (error.empty()) (self->*setter)(std::move(value));
                return error;
            };
        }
        f.target = [getter](const Component* c, int index) {
            return FieldCodec<F>::target((static_cast<const T*>(c)->*getter)(), index);
        };
        f.name = std::move(name);
        info_.add_field(std::move(f));
    }

    /// A class-wide field (a static member); reset to its current value by reset_shared_state().
    template <class F>
    void shared(std::string name, F* variable) {
        ClassRegistry::instance().add_shared_reset([variable, initial = *variable] { *variable = initial; });
        FieldInfo f;
        f.name = std::move(name);
        f.type_name = FieldCodec<F>::type_name();
        f.is_shared = true;
        f.get = [variable](const Component*) { return FieldCodec<F>::to_json(*variable); };
        f.set = [variable](Component*, const Json& j, const RefResolver& r) {
            return FieldCodec<F>::from_json(j, *variable, r);
        };
        f.target = [variable](const Component*, int index) { return FieldCodec<F>::target(*variable, index); };
        info_.add_field(std::move(f));
    }

    /// An operation; its arguments must be types with a FieldCodec.
    template <class R, class... A>
    void method(std::string name, R (T::*fn)(A...)) {
        MethodInfo m;
        m.name = std::move(name);
        m.arity = sizeof...(A);
        m.call = [fn](Component& c, const Json& args) -> std::string {
            return call_with_args(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        info_.add_method(std::move(m));
    }

private:
    template <class R, class... A, std::size_t... I>
    static std::string call_with_args(T& self, R (T::*fn)(A...), const Json& args, std::index_sequence<I...>) {
        if (!args.is_array() || args.size() != sizeof...(A)) {
            return "expects " + std::to_string(sizeof...(A)) + " argument(s)";
        }
        if constexpr (sizeof...(A) == 0) {
            (self.*fn)();
            return {};
        } else {
            std::tuple<detail::arg_value_t<A>...> values;
            std::string error;
            const RefResolver no_refs;
            ((error.empty() ? (void)(error = FieldCodec<detail::arg_value_t<A>>::from_json(
                                          args[I], std::get<I>(values), no_refs))
                            : (void)0),
             ...);
            if (!error.empty()) return error;
            (self.*fn)(std::get<I>(values)...);
            return {};
        }
    }

    ClassInfo& info_;
};

template <class T>
ClassInfo& ClassRegistry::of() {
    ClassInfo& info = entry_for(std::type_index(typeid(T)));
    if (info.name.empty()) {
        info.name = typeid(T).name();
        info.hooks = detail::hook_bits<T>();
    }
    return info;
}

template <class T>
ClassInfo& ClassRegistry::register_class(std::string name) {
    ClassInfo& info = entry_for(std::type_index(typeid(T)));
    info.name = std::move(name);
    info.hooks = detail::hook_bits<T>();
    if constexpr (std::is_default_constructible_v<T>) {
        info.factory = [&info] {
            auto c = std::make_unique<T>();
            c->set_class_info(info);
            return std::unique_ptr<Component>(std::move(c));
        };
    }
    by_name_[info.name] = &info;
    Binder<T> binder(info);
    if constexpr (requires(Binder<T>& b) { T::bind(b); }) T::bind(binder);
    return info;
}

template <class T>
const ClassInfo& Component::class_info_of() {
    static const ClassInfo& info = ClassRegistry::instance().of<T>();
    return info;
}

}  // namespace av

#define AV_REGISTRY_CONCAT_INNER(a, b) a##b
#define AV_REGISTRY_CONCAT(a, b) AV_REGISTRY_CONCAT_INNER(a, b)

/// Registers a component class under a given name.
#define AV_REGISTER_COMPONENT_AS(Type, Name)                                      \
    namespace {                                                                \
    [[maybe_unused]] const ::av::ClassInfo& AV_REGISTRY_CONCAT(av_registered_, __COUNTER__) = \
        ::av::ClassRegistry::instance().register_class<Type>(Name);            \
    }

/// Registers a component class under its own C++ name.
#define AV_REGISTER_COMPONENT(Type) AV_REGISTER_COMPONENT_AS(Type, #Type)
