#pragma once
// The world: the scene tree, the frame loop and game time, and the services
// components reach through it (preferences, clock, random, input, screen,
// scene loading).
//
// One frame (World::step) runs, top to bottom:
//   1. input is sampled (systems' before_frame);
//   2. fixed physics steps of 0.02 s of game time, as many as game time needs
//      (none while the time scale is 0): components' on_physics_step, then the
//      systems' physics step with its trigger and contact events;
//   3. on_first_frame for every component that became live since the last
//      frame, then on_frame for every live component;
//   4. due timed calls, then timed routines (game time);
//   5. on_after_frame;
//   6. rendering (systems' render);
//   7. removals, then a requested scene load (systems' end_of_frame).

#include <cstdint>
#include <memory>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/core/string_map.h"
#include "platform/input/input.h"

namespace av {

class Prefs;
class Clock;
class Random;
class HttpClient;
class AdNetworks;
class AudioEngine;
class Device;
class PhysicsWorld;
class ClassInfo;
struct MethodInfo;

/// An engine module that takes part in the frame (physics, rendering, scene loading).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void before_frame(World&) {}
    virtual void physics_step(World&, float /*step_seconds*/) {}
    virtual void render(World&) {}
    virtual void end_of_frame(World&) {}
};

/// Scene loading as components see it; served by the scene manager.
class SceneRequests {
public:
    virtual ~SceneRequests() = default;
    /// Replaces the current scene at the end of this frame.
    virtual void load(std::string_view scene_name) = 0;
    virtual void load(int build_index) = 0;
    virtual const std::string& current_name() const = 0;
    virtual int current_index() const = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ---------------------------------------------------------
    /// Makes an active object in the scene (under `parent` if given) at once.
    SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
    /// Makes an object outside the scene: it gets no hooks until `attach`.
    /// Scene and template loading build whole trees this way first.
    SceneObject& create_detached(std::string name);
    /// Puts a detached tree into the scene and activates what is active.
    void attach(SceneObject& root);
    /// Attaches several trees: every component is created before any is activated.
    void attach(std::span<SceneObject* const> roots);
    /// Deletes a detached tree without calling any hook.
    void discard(SceneObject& detached_root);
    /// Removes an object and everything below it at the end of the frame.
    void remove(SceneObject& object);
    /// Keeps a root object (and all below it) through scene loads. An object
    /// below another is declined (logged): false.
    bool keep_on_scene_load(SceneObject& object);
    /// Removes, with their hooks, every root that does not survive scene loads.
    void clear_scene();

    const std::vector<SceneObject*>& roots() const { return roots_; }
    /// The first active object with this name ("A/B" for a path from a root).
    SceneObject* find(std::string_view name) const;
    /// As find, but also inactive objects.
    SceneObject* find_including_inactive(std::string_view name) const;
    SceneObject* find_with_tag(std::string_view tag) const;
    std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
    /// The first live component of a class.
    template <class T>
    T* find_component() const;
    /// The first live component of a registered class.
    Component* find_live(const ClassInfo& info) const;
    /// Live components, in the order they became live.
    std::vector<Component*> live_components() const;
    std::size_t object_count() const { return objects_.size(); }

    // --- messages --------------------------------------------------------
    /// Calls the operation `name` on every component of `object` that binds it.
    /// Objects not active in the hierarchy receive nothing; no receiver is needed.
    void send_message(SceneObject& object, std::string_view name);
    /// As send_message, on the object and every object below it.
    void broadcast_message(SceneObject& object, std::string_view name);

    // --- time ------------------------------------------------------------
    static constexpr float kPhysicsStep = 0.02f;
    /// Duration of the current frame scaled by the time scale (0 while paused).
    float dt() const { return dt_; }
    float unscaled_dt() const { return unscaled_dt_; }
    /// Game time since the world began (advances by dt).
    double time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale);
    std::uint64_t frame_count() const { return frame_count_; }

    /// Runs one frame of `frame_seconds` of real time.
    void step(float frame_seconds);

    // --- timed calls and routines (used through Component) ---------------
    void schedule_call(Component& target, const MethodInfo& method, float delay, float period);
    void cancel_calls(Component& target, std::string_view operation);
    void cancel_all_calls(Component& target);
    bool has_calls(const Component& target, std::string_view operation) const;
    bool has_any_calls(const Component& target) const;
    RoutineHandle start_routine(Component& owner, Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_routines_of(const Component& owner);

    // --- services ----------------------------------------------------------
    Prefs& prefs() { return *prefs_; }
    void set_prefs(std::unique_ptr<Prefs> prefs);
    Clock& clock() { return *clock_; }
    Random& random() { return *random_; }
    AudioEngine& audio() { return *audio_; }
    void set_audio(std::unique_ptr<AudioEngine> audio);
    Device& device() { return *device_; }
    void set_device(std::unique_ptr<Device> device);
    /// Rigid bodies, colliders, their events and ray casts; runs as the first system.
    PhysicsWorld& physics() { return *physics_; }
    HttpClient& http() { return *http_; }
    void set_http(std::unique_ptr<HttpClient> http);
    /// The ad networks (simulated unless set); step() hands their events to the main loop.
    AdNetworks& ads() { return *ads_; }
    void set_ads(std::unique_ptr<AdNetworks> ads);
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    SceneRequests& scenes();
    void set_scenes(SceneRequests* scenes) { scenes_ = scenes; }
    void add_system(WorldSystem& system) { systems_.push_back(&system); }
    void remove_system(WorldSystem& system);

    // --- called by SceneObject and Component ------------------------------
    void on_component_added(Component& component);
    void on_enabled_changed(Component& component);
    void on_active_changed(SceneObject& object);
    void on_renamed(SceneObject& object, const std::string& old_name);
    void on_retagged(SceneObject& object, const std::string& old_tag);
    void on_reparented(SceneObject& object, SceneObject* old_parent);

private:
    struct TimedCall {
        Ref<Component> target;
        const MethodInfo* method = nullptr;
        double period = 0.0;  // <= 0: once
        std::uint64_t serial = 0;  // 0: free
        std::uint32_t owner_index = 0;  // where the target's call_slots_ lists this slot
    };
    struct DueCall {
        double time;
        std::uint64_t serial;
        std::uint32_t slot;
        bool operator>(const DueCall& o) const { return time != o.time ? time > o.time : serial > o.serial; }
    };
    struct RunningRoutine {
        std::uint64_t id;
        Routine::Handle handle;
        Ref<Component> owner;
        std::uint64_t suspended_on_frame;
        bool stopped;
    };

    void run_physics_steps();
    void run_first_frames();
    void run_due_calls();
    void run_routines();
    void run_removals();
    void destroy_tree(SceneObject& root, bool call_hooks);
    void destroy_trees(std::span<SceneObject* const> roots, bool call_hooks);
    void update_activation(SceneObject& root);
    void update_activation(std::span<SceneObject* const> roots);
    void make_live(Component& c);
    void make_unlive(Component& c);
    void drop_from_live_list(Component& c);
    void compact_live_list();
    template <void (Component::*Hook)()>
    void run_hook(unsigned bit, std::size_t limit);
    void index_tree(SceneObject& root);
    void unindex(std::span<SceneObject* const> objects);
    void free_call(std::uint32_t slot);
    void resume(std::size_t routine_index);
    void stop(RunningRoutine& r);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::unordered_map<const SceneObject*, std::size_t> object_slots_;
    std::vector<SceneObject*> roots_;
    StringMap<std::vector<SceneObject*>> by_name_;
    StringMap<std::vector<SceneObject*>> by_tag_;
    std::vector<Ref<SceneObject>> pending_removals_;

    std::vector<Component*> live_;  // null entries are holes left by components that stopped
    // Per live_ entry, the hooks the frame calls on it: its class's hook bits once it
    // has had its first frame, else 0 (also 0 for holes). The frame's passes scan
    // these bytes instead of visiting every component.
    std::vector<std::uint8_t> live_hooks_;
    bool live_has_holes_ = false;
    std::vector<Ref<Component>> pending_first_frames_;

    std::vector<TimedCall> calls_;
    std::vector<std::uint32_t> free_call_slots_;
    std::priority_queue<DueCall, std::vector<DueCall>, std::greater<>> due_calls_;
    std::uint64_t next_call_serial_ = 1;

    std::vector<RunningRoutine> routines_;
    std::uint64_t next_routine_id_ = 1;
    std::uint64_t running_routine_ = 0;

    float dt_ = 0.0f;
    float unscaled_dt_ = 0.0f;
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    float time_scale_ = 1.0f;
    double physics_accumulator_ = 0.0;
    std::uint64_t frame_count_ = 0;

    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<AdNetworks> ads_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<PhysicsWorld> physics_;
    Input input_;
    Screen screen_;
    SceneRequests* scenes_ = nullptr;
    std::vector<WorldSystem*> systems_;
};

template <class T>
T* World::find_component() const {
    for (Component* c : live_) {
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

}  // namespace av
