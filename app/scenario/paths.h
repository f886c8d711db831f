#pragma once
// The PATH language of scenario files: reading and setting fields of live
// components, class-wide fields, objects, preferences and engine state.
//
//   Class.field[i].length        a field of the live instance (or a class-wide field)
//   ...ref.active .active_self .name .tag .position .euler .local_position .local_euler .text
//   ...ref.ClassName.field       a component of that class on the referenced object
//   object:NAME...               an object by name (inactive ones too)
//   pref:KEY   scene   scene_index   time_scale

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace av {
class World;
class SceneManager;
class SceneObject;
class Component;
}  // namespace av

namespace av::app {

/// A fault of the scenario file (unknown class, field, operation or object).
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Paths {
public:
    Paths(World& world, SceneManager& scenes) : world_(world), scenes_(scenes) {}

    /// The value at PATH; null for a missing preference or a reference to nothing.
    nlohmann::json get(const std::string& path) const;
    void set(const std::string& path, const nlohmann::json& value) const;
    /// The object a PATH refers to (for controls); throws when it names no object.
    SceneObject& object_at(const std::string& path) const;

private:
    World& world_;
    SceneManager& scenes_;
};

/// True when `actual` matches `expected`: numbers within 1e-4 (or
/// {"approx": x, "tol": t}), arrays element by element, everything else exactly.
bool matches(const nlohmann::json& expected, const nlohmann::json& actual);

}  // namespace av::app
