#pragma once
// The base of every behaviour: hooks the world calls at fixed moments of the
// frame (see World::step), an enable switch, timed calls by operation name and
// timed routines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace av {

class ClassInfo;
class SceneObject;
class Transform;
class World;
struct Collision;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const ClassInfo& class_info() const { return *class_info_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy: receives hooks.
    bool is_live() const { return live_; }

    // Hooks. Each is called only while the component is live, except
    // on_created (first time the object is active) and on_destroyed.
    virtual void on_created() {}
    virtual void on_activated() {}
    virtual void on_first_frame() {}
    virtual void on_frame() {}
    virtual void on_after_frame() {}
    virtual void on_physics_step() {}
    virtual void on_trigger_enter(SceneObject& /*other*/) {}
    virtual void on_trigger_stay(SceneObject& /*other*/) {}
    virtual void on_trigger_leave(SceneObject& /*other*/) {}
    virtual void on_contact(SceneObject& /*other*/) {}
    virtual void on_deactivated() {}
    virtual void on_destroyed() {}
    virtual void on_rect_resized() {}

    /// Asked by the scene loader once every field of the scene file is set: a
    /// combination the component cannot run with (a count that would divide by
    /// zero, a factor that would never move anything) is described here, and
    /// the loader refuses the scene with this text, to which it adds the file,
    /// the JSON path and the class. Empty: fine.
    virtual std::string check_fields() const { return {}; }

    // Timed calls by operation name, on game time. The operation must be bound
    // in the class's `bind`; an unknown name logs an error and schedules nothing.
    void invoke(std::string_view operation, float delay_seconds);
    void invoke_repeating(std::string_view operation, float delay_seconds, float period_seconds);
    void cancel_invoke(std::string_view operation);
    void cancel_invoke();
    bool is_invoking(std::string_view operation) const;
    bool is_invoking() const;

    /// Starts a routine now; it runs until its first wait. Stopped when the
    /// object goes inactive or is removed; disabling the component does not stop it.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_all_routines();

    template <class T>
    static const ClassInfo& class_info_of();

private:
    friend class SceneObject;
    friend class World;
    friend class ClassRegistry;

    void set_class_info(const ClassInfo& info) { class_info_ = &info; }

    SceneObject* object_ = nullptr;
    const ClassInfo* class_info_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool started_ = false;
    bool first_frame_pending_ = false;
    std::size_t live_index_ = 0;
    std::vector<std::uint32_t> call_slots_;  // this component's timed calls in the world
};

}  // namespace av
