#pragma once
// A minimal state-machine animator: named parameters (bool, integer, float,
// trigger) that the game sets and reads, and the name of the current state.
// No transitions are evaluated yet; the renderer will read `state` to pick a pose.
// Each kind of parameter has its own names: a bool "open" and a float "open"
// are two parameters. A parameter never set reads as false / 0.
//
// Scene file: {"class": "Animator", "fields": {"state": "Idle"}}

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/registry.h"

namespace av {

class Animator : public Component {
public:
    /// The current state's name.
    std::string state;

    void set_bool(const std::string& name, bool value) { bools_[name] = value; }
    void set_integer(const std::string& name, int value) { integers_[name] = value; }
    void set_float(const std::string& name, float value) { floats_[name] = value; }
    /// Raises a trigger; it stays raised until reset_trigger (a transition would consume it).
    void set_trigger(const std::string& name) { triggers_[name] = true; }
    void reset_trigger(const std::string& name) { triggers_.erase(name); }

    bool get_bool(std::string_view name) const;
    int get_integer(std::string_view name) const;
    float get_float(std::string_view name) const;
    bool is_trigger_set(std::string_view name) const;

    static void bind(Binder<Animator>& b);

private:
    template <class V>
    static V lookup(const std::unordered_map<std::string, V>& map, std::string_view name) {
        const auto it = map.find(std::string(name));
        return it == map.end() ? V{} : it->second;
    }

    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, int> integers_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, bool> triggers_;
};

}  // namespace av
