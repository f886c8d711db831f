#pragma once
// Test components for the engine core and the scene loader.
//
// Probe writes every hook it receives into one shared journal as
// "label.hook" (the label defaults to the object's name), and can run a test
// action inside any hook, so a test can act at an exact moment of the frame.
// Fields holds one field of every kind the registry converts.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/binding.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace av::test {

class Probe : public Component {
public:
    static void bind(Binder<Probe>& b);

    /// The journal every probe writes to; tests clear it in SetUp.
    static std::vector<std::string>& journal();

    std::string label;
    int pings = 0;
    /// Runs right after the hook of that name ("frame", "destroyed", ...) is noted.
    std::map<std::string, std::function<void(Probe&)>> actions;

    void on_created() override { note("created"); }
    void on_activated() override { note("activated"); }
    void on_first_frame() override { note("first_frame"); }
    void on_frame() override { note("frame"); }
    void on_after_frame() override { note("after_frame"); }
    void on_physics_step() override { note("physics_step"); }
    void on_deactivated() override { note("deactivated"); }
    void on_destroyed() override { note("destroyed"); }

    // Operations reachable by name.
    void ping();
    void pong() { note("pong"); }
    void cancel_self();
    void takes_text(std::string text) { note("text:" + text); }

    void note(const std::string& what);
};

/// Everything noted since the last call, and a fresh journal.
inline std::vector<std::string> take_journal() {
    std::vector<std::string> out;
    out.swap(Probe::journal());
    return out;
}

/// As take_journal, without physics steps: for tests about the frame hooks.
inline std::vector<std::string> take_frame_hooks() {
    std::vector<std::string> out = take_journal();
    std::erase_if(out, [](const std::string& e) { return e.ends_with(".physics_step"); });
    return out;
}

/// A component that binds nothing and has no hooks.
class Silent : public Component {};

/// A world system that writes its frame steps into the probe journal.
class JournalSystem : public WorldSystem {
public:
    void before_frame(World&) override { Probe::journal().push_back("system.before_frame"); }
    void physics_step(World&, float) override { Probe::journal().push_back("system.physics_step"); }
    void render(World&) override { Probe::journal().push_back("system.render"); }
    void end_of_frame(World&) override { Probe::journal().push_back("system.end_of_frame"); }
};

enum class Mode { Idle = 0, Climb = 1, Dive = 2 };

class Fields : public Component {
public:
    static void bind(Binder<Fields>& b);

    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string text;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    Mode mode = Mode::Idle;
    Ref<SceneObject> target;
    Ref<Probe> probe;
    std::vector<int> counts;
    std::vector<bool> flags;
    std::vector<Ref<SceneObject>> targets;
    Binding on_press;

    static inline int shared_count = 7;
    static inline std::string shared_text = "initial";

    float total = 0.0f;
    void add(int a, float b) { total += static_cast<float>(a) + b; }
    void clear() { total = 0.0f; }
    int doubled_count() const { return count * 2; }
};

}  // namespace av::test
