#pragma once
// The world: the scene tree, the frame loop and game time, the systems that
// take part in the frame, and the services components reach through it
// (preferences, clock, random, input, screen, downloads, ads, audio, physics,
// scene loading). The program builds the services and the systems and hands
// them to the world (app/services.h); the world knows them only by name.
//
// One frame (World::step) runs, top to bottom:
//   1. the systems' before_frame: downloads and ad events arrive, input is
//      sampled (SystemSlot::Network, Ads, Input);
//   2. fixed physics steps of 0.02 s of game time, as many as game time needs
//      (none while the time scale is 0): components' on_physics_step, then the
//      systems' physics step with its trigger and contact events
//      (SystemSlot::Physics);
//   3. on_first_frame for every component that became live since the last
//      frame, then on_frame for every live component;
//   4. due timed calls, then timed routines (game time);
//   5. on_after_frame;
//   6. the systems' render: drawing, then sound following the frame's poses
//      (SystemSlot::Render, Audio);
//   7. removals, then the systems' end_of_frame: a requested scene load
//      (SystemSlot::Scenes).

#include <array>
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

namespace av {

class Input;
struct Screen;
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

/// The places of the systems in the frame. Each phase of World::step visits
/// the systems in this order, one system per slot; a system does its work in
/// the phases named here. Scenes stays last: kSystemSlots counts up to it.
enum class SystemSlot : std::uint8_t {
    Network,  ///< before_frame: downloads in flight advance, finished ones reply.
    Ads,      ///< before_frame: the ad networks' events reach the main loop.
    Input,    ///< before_frame: the player's input of this frame is sampled.
    Physics,  ///< physics_step: bodies and colliders, after the components' steps.
    Render,   ///< render: the frame is drawn.
    Audio,    ///< render: the listener and the sources follow the frame's final poses.
    Scenes,   ///< end_of_frame: a requested scene load, after the removals.
};
inline constexpr std::size_t kSystemSlots = static_cast<std::size_t>(SystemSlot::Scenes) + 1;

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
    /// Scenes gone live so far: it changes with every load, of the same scene too.
    virtual std::uint64_t loads() const { return 0; }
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
    // Built by the program and handed over here; the world owns them. Asking a
    // world for a service it was not given throws std::logic_error.
    Prefs& prefs() { return service(prefs_, "preferences"); }
    void set_prefs(std::shared_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }
    Clock& clock() { return service(clock_, "clock"); }
    void set_clock(std::shared_ptr<Clock> clock) { clock_ = std::move(clock); }
    Random& random() { return service(random_, "random numbers"); }
    void set_random(std::shared_ptr<Random> random) { random_ = std::move(random); }
    AudioEngine& audio() { return service(audio_, "audio engine"); }
    /// A sounding engine that is also a system: remove it from its slot before replacing it.
    void set_audio(std::shared_ptr<AudioEngine> audio) { audio_ = std::move(audio); }
    Device& device() { return service(device_, "device"); }
    void set_device(std::shared_ptr<Device> device) { device_ = std::move(device); }
    /// Rigid bodies, colliders, their events and ray casts (the system in SystemSlot::Physics).
    PhysicsWorld& physics() { return service(physics_, "physics"); }
    void set_physics(std::shared_ptr<PhysicsWorld> physics) { physics_ = std::move(physics); }
    /// Downloads; the system in SystemSlot::Network polls them.
    HttpClient& http() { return service(http_, "download client"); }
    void set_http(std::shared_ptr<HttpClient> http) { http_ = std::move(http); }
    /// The ad networks; the system in SystemSlot::Ads hands their events to the main loop.
    AdNetworks& ads() { return service(ads_, "ad networks"); }
    void set_ads(std::shared_ptr<AdNetworks> ads) { ads_ = std::move(ads); }
    Input& input() { return service(input_, "input"); }
    void set_input(std::shared_ptr<Input> input) { input_ = std::move(input); }
    Screen& screen() { return service(screen_, "screen"); }
    void set_screen(std::shared_ptr<Screen> screen) { screen_ = std::move(screen); }
    SceneRequests& scenes();
    void set_scenes(SceneRequests* scenes) { scenes_ = scenes; }

    // --- systems -----------------------------------------------------------
    /// Puts `system` (not owned) in its slot of the frame; a slot holds one
    /// system: a second one throws std::logic_error.
    void add_system(SystemSlot slot, WorldSystem& system);
    /// Takes `system` out of its slot; nothing when it has none.
    void remove_system(WorldSystem& system);
    WorldSystem* system_in(SystemSlot slot) const { return systems_[static_cast<std::size_t>(slot)]; }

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
    template <class T>
    static T& service(const std::shared_ptr<T>& held, const char* what) {
        if (!held) missing_service(what);
        return *held;
    }
    [[noreturn]] static void missing_service(const char* what);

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

    std::shared_ptr<Prefs> prefs_;
    std::shared_ptr<Clock> clock_;
    std::shared_ptr<Random> random_;
    std::shared_ptr<HttpClient> http_;
    std::shared_ptr<AdNetworks> ads_;
    std::shared_ptr<AudioEngine> audio_;
    std::shared_ptr<Device> device_;
    std::shared_ptr<PhysicsWorld> physics_;
    std::shared_ptr<Input> input_;
    std::shared_ptr<Screen> screen_;
    SceneRequests* scenes_ = nullptr;
    std::array<WorldSystem*, kSystemSlots> systems_{};
};

template <class T>
T* World::find_component() const {
    for (Component* c : live_) {
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

}  // namespace av
