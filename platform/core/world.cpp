/*
 * Owns the scene objects, keeps them findable by name and tag, and runs their components' hooks,
 * timed calls and routines frame by frame. An object is made detached; attaching it fills the
 * indexes and settles which components are active, and a requested removal waits in a queue until
 * late in step(). Hooks may add, disable or destroy things while a list is being walked, so live
 * components leave holes and ended routines leave entries without a handle, which are cleared out
 * at fixed points. For the same reason much of the code gathers its work first and tests each item
 * again before acting on it.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace av {
namespace {

// Used while the world has no scene manager: a load only writes to the log and the current index
// is -1, so callers of scenes() need no null check.
class NoScenes final : public SceneRequests {
public:
    void load(std::string_view name) override {
        log().write("SCENE: no scene manager; cannot load \"" + std::string(name) + "\"");
    }
    void load(int index) override {
        log().write("SCENE: no scene manager; cannot load build index " + std::to_string(index));
    }
    const std::string& current_name() const override { return name_; }
    int current_index() const override { return -1; }

private:
    std::string name_;
};

// A list that becomes empty is removed with its key. Look-ups count on that:
// find_including_inactive takes front() of any list it finds.
void erase_one(StringMap<std::vector<SceneObject*>>& index, const std::string& key, SceneObject* object) {
    const auto it = index.find(key);
    if (it == index.end()) return;
    std::erase(it->second, object);
    if (it->second.empty()) index.erase(it);
}

}  // namespace

World::World() = default;

World::~World() {
    // Stop routines first: their frames may hold references into objects.
    for (RunningRoutine& r : routines_) {
        if (r.handle) r.handle.destroy();
    }
    routines_.clear();
    while (!roots_.empty()) destroy_tree(*roots_.back(), false);
    // What is left was not reachable from a root, such as objects that were created but never
    // attached.
    objects_.clear();
}

// --- objects -----------------------------------------------------------------

SceneObject& World::create_detached(std::string name) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    // Lets destroy_trees find an object's place in objects_ without a search. The map and the
    // vector must change together.
    object_slots_[&ref] = objects_.size();
    objects_.push_back(std::move(object));
    return ref;
}

SceneObject& World::create_object(std::string name, SceneObject* parent) {
    SceneObject& object = create_detached(std::move(name));
    // Under an attached parent this already indexes and activates the object, and the attach below
    // then finds nothing to do. Under a detached parent, attach leaves the object to be attached
    // with that parent.
    if (parent) object.set_parent(parent, false);
    attach(object);
    return object;
}

void World::attach(SceneObject& root) {
    SceneObject* one[] = {&root};
    attach(one);
}

void World::attach(std::span<SceneObject* const> roots) {
    std::vector<SceneObject*> attached;
    for (SceneObject* root : roots) {
        if (root->attached_) continue;
        if (root->parent_ && !root->parent_->attached_) continue;  // attaches with its parent
        if (!root->parent_) roots_.push_back(root);
        index_tree(*root);
        attached.push_back(root);
    }
    // Activation waits until all the roots are indexed, so that a hook in the first tree can
    // already look up objects of the last one.
    update_activation(attached);
}

void World::discard(SceneObject& detached_root) {
    // Attached objects must go through remove. A detached one has had no creation hooks, so it is
    // freed without removal hooks.
    if (detached_root.attached_) return;
    destroy_tree(detached_root, false);
}

void World::remove(SceneObject& object) {
    if (object.removal_pending_) return;
    // Keeps a second request from queueing the object again.
    object.removal_pending_ = true;
    pending_removals_.emplace_back(&object);
}

bool World::keep_on_scene_load(SceneObject& object) {
    if (object.parent_) {
        log().write("CORE: \"" + object.name() +
                    "\" is not at the top of its scene and cannot be kept through scene loads");
        return false;
    }
    // clear_scene reads this flag on roots only, and it then covers the whole tree. An object
    // moved under another parent later shares the fate of that parent's root.
    object.survives_scene_load_ = true;
    return true;
}

void World::clear_scene() {
    // Gathered first, because destroy_trees changes roots_.
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots_) {
        if (!root->survives_scene_load_) doomed.push_back(root);
    }
    destroy_trees(doomed, true);
}

void World::index_tree(SceneObject& root) {
    root.for_each_in_tree([&](SceneObject& o) {
        // update_activation leaves an object without this flag inactive, so indexing has to come
        // before activation.
        o.attached_ = true;
        by_name_[o.name_].push_back(&o);
        by_tag_[o.tag_].push_back(&o);
    });
}

void World::unindex(std::span<SceneObject* const> objects) {
    // The indexes hold attached objects only, so one sweep per distinct name and
    // tag removes them all (erasing object by object is quadratic when many
    // objects share a name or a tag).
    std::unordered_set<std::string_view> names;
    // The views point into the objects' own strings, so the objects must outlive this call;
    // destroy_trees frees them afterwards.
    std::unordered_set<std::string_view> tags;
    for (SceneObject* o : objects) {
        if (!o->attached_) continue;
        // Clearing the flag is what marks an entry for erasure: the sweep drops whatever is no
        // longer attached from the lists of the gathered names and tags.
        o->attached_ = false;
        names.insert(o->name_);
        tags.insert(o->tag_);
    }
    auto sweep = [](StringMap<std::vector<SceneObject*>>& index, const std::unordered_set<std::string_view>& keys) {
        for (const std::string_view key : keys) {
            const auto it = index.find(key);
            if (it == index.end()) continue;
            std::erase_if(it->second, [](const SceneObject* o) { return !o->attached_; });
            if (it->second.empty()) index.erase(it);
        }
    };
    sweep(by_name_, names);
    sweep(by_tag_, tags);
}

void World::destroy_tree(SceneObject& root, bool call_hooks) {
    SceneObject* one[] = {&root};
    destroy_trees(one, call_hooks);
}

// Every step is one pass over the batch, so that a scene of N roots unloads in
// time linear in N. `roots` must not hold an object and one of its ancestors.
void World::destroy_trees(std::span<SceneObject* const> roots, bool call_hooks) {
    // Gather first; while the hooks run, set_parent refuses to move objects
    // into or out of these trees, so the set freed below is the set gathered.
    std::vector<SceneObject*> trees;
    // Parents come before their children here. The hooks run in this order, and the freeing at the
    // end walks it backwards.
    for (SceneObject* root : roots) root->for_each_in_tree([&](SceneObject& o) { trees.push_back(&o); });

    if (call_hooks) {
        for (SceneObject* o : trees) o->being_destroyed_ = true;
        // Deactivation runs over the whole batch before the first on_destroyed. Nothing is freed
        // until the end, so a hook can still reach the other objects of the batch.
        for (SceneObject* o : trees) {
            for (auto& c : o->components_) {
                if (c->live_) make_unlive(*c);
            }
        }
        for (SceneObject* o : trees) {
            for (auto& c : o->components_) {
                if (c->created_) c->on_destroyed();
            }
        }
    }
    std::unordered_set<const Component*> owners;
    for (SceneObject* o : trees) {
        for (auto& c : o->components_) {
            // A component can still be live here, either because no hooks were asked for or
            // because a hook added it to an object in the batch. Its pointer must leave live_
            // before it is freed.
            if (c->live_) drop_from_live_list(*c);
            cancel_all_calls(*c);
            // Collected in a set so that a single pass over the routines finds those of the whole
            // batch.
            if (!routines_.empty()) owners.insert(c.get());
        }
    }
    if (!owners.empty()) {
        for (RunningRoutine& r : routines_) {
            if (owners.contains(r.owner.get())) stop(r);
        }
    }
    const std::unordered_set<const SceneObject*> doomed_roots(roots.begin(), roots.end());
    auto doomed = [&](const SceneObject* o) { return doomed_roots.contains(o); };
    bool any_in_roots = false;  // a detached root is in no list
    std::unordered_set<SceneObject*> parents;
    for (SceneObject* root : roots) {
        if (root->parent_) {
            // Each parent is noted once, so a parent that loses a thousand children has its child
            // list swept a single time.
            parents.insert(root->parent_);
            root->parent_ = nullptr;
        } else if (root->attached_) {
            any_in_roots = true;
        }
    }
    for (SceneObject* parent : parents) std::erase_if(parent->children_, doomed);
    if (any_in_roots) std::erase_if(roots_, doomed);
    unindex(trees);

    for (auto it = trees.rbegin(); it != trees.rend(); ++it) {
        const auto slot_it = object_slots_.find(*it);
        const std::size_t slot = slot_it->second;
        object_slots_.erase(slot_it);
        // Swap-remove: with five objects and slot 1 to free, the object in slot 4 moves to slot 1
        // and its map entry is corrected, then the end is popped.
        if (slot != objects_.size() - 1) {
            std::swap(objects_[slot], objects_.back());
            object_slots_[objects_[slot].get()] = slot;
        }
        objects_.pop_back();
    }
}

SceneObject* World::find_including_inactive(std::string_view name) const {
    // A plain name gives the first entry of its list. In a path the first part must name an object
    // without a parent: "A/B" tries each such "A" in turn until one has a child "B".
    const std::size_t slash = name.find('/');
    const auto it = by_name_.find(name.substr(0, slash));
    if (it == by_name_.end()) return nullptr;
    if (slash == std::string_view::npos) return it->second.front();
    for (SceneObject* o : it->second) {
        if (o->parent_) continue;
        if (SceneObject* found = o->find_child(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* World::find(std::string_view name) const {
    const std::size_t slash = name.find('/');
    const auto it = by_name_.find(name.substr(0, slash));
    if (it == by_name_.end()) return nullptr;
    // Inactive matches are passed over for a later active one. For a path only the object at its
    // end is tested, since it can be active in the hierarchy only if its parents are.
    for (SceneObject* o : it->second) {
        if (slash == std::string_view::npos) {
            if (o->active_in_hierarchy_) return o;
            continue;
        }
        if (o->parent_) continue;
        SceneObject* found = o->find_child(name.substr(slash + 1));
        if (found && found->active_in_hierarchy_) return found;
    }
    return nullptr;
}

SceneObject* World::find_with_tag(std::string_view tag) const {
    const auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) return nullptr;
    for (SceneObject* o : it->second) {
        if (o->active_in_hierarchy_) return o;
    }
    return nullptr;
}

std::vector<SceneObject*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    const auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) return out;
    for (SceneObject* o : it->second) {
        if (o->active_in_hierarchy_) out.push_back(o);
    }
    return out;
}

Component* World::find_live(const ClassInfo& info) const {
    for (Component* c : live_) {
        // Class records are compared by address, so an instance of a derived class with a record
        // of its own does not match. Null entries are the holes left by drop_from_live_list.
        if (c && &c->class_info() == &info) return c;
    }
    return nullptr;
}

std::vector<Component*> World::live_components() const {
    // A copy without the holes, which stays as it is when components go on or off while the caller
    // walks it.
    std::vector<Component*> out;
    for (Component* c : live_) {
        if (c) out.push_back(c);
    }
    return out;
}

// --- activation ----------------------------------------------------------------

void World::on_component_added(Component& c) {
    // Gives a component that came without class info a usable record, since make_live and
    // send_message read it.
    if (!c.class_info_) c.class_info_ = &ClassRegistry::instance().of<Component>();
    SceneObject& o = c.object();
    // On an inactive or detached object nothing runs yet; update_activation creates the component
    // when the object goes active.
    if (!o.active_in_hierarchy_) return;
    c.created_ = true;
    c.on_created();
    // Tested after the hook, because on_created may have disabled the component, switched off its
    // object or already brought it to life.
    if (c.enabled_ && o.active_in_hierarchy_ && !c.live_) make_live(c);
}

void World::on_enabled_changed(Component& c) {
    // While the object is inactive only the stored flag changes, and update_activation reads it
    // later.
    if (!c.object().active_in_hierarchy_) return;
    if (c.enabled_ && !c.live_) {
        make_live(c);
    } else if (!c.enabled_ && c.live_) {
        make_unlive(c);
    }
}

void World::on_active_changed(SceneObject& object) {
    if (object.attached_) update_activation(object);
}

void World::on_reparented(SceneObject& object, SceneObject* old_parent) {
    // With the object and its new parent both detached there is nothing to update; attach does the
    // work later.
    if (!object.attached_ && !(object.parent_ && object.parent_->attached_)) return;
    if (!old_parent && object.parent_) std::erase(roots_, &object);
    // Only an attached object can get here: a detached one passes the first test only when its new
    // parent is attached.
    if (old_parent && !object.parent_) roots_.push_back(&object);
    if (!object.attached_) index_tree(object);  // a detached tree moved under a live parent
    update_activation(object);
}

void World::on_renamed(SceneObject& object, const std::string& old_name) {
    // The object joins the end of the list for its new name, so earlier holders of that name are
    // still found first.
    erase_one(by_name_, old_name, &object);
    by_name_[object.name_].push_back(&object);
}

void World::on_retagged(SceneObject& object, const std::string& old_tag) {
    erase_one(by_tag_, old_tag, &object);
    by_tag_[object.tag_].push_back(&object);
}

void World::update_activation(SceneObject& root) {
    SceneObject* one[] = {&root};
    update_activation(one);
}

void World::update_activation(std::span<SceneObject* const> roots) {
    // The walk below settles the active flags of all the trees and sorts components into these
    // lists before any hook runs. Hooks may change the flags again, possibly through a nested call
    // of this method, so each entry is tested once more before its own hook.
    std::vector<Component*> to_create;
    std::vector<Component*> to_wake;
    std::vector<Component*> to_sleep;
    std::vector<Component*> to_halt;  // disabled components on objects going inactive: their routines end
    for (SceneObject* root : roots) root->for_each_in_tree([&](SceneObject& o) {
        const bool parent_active = o.parent_ ? o.parent_->active_in_hierarchy_ : true;
        const bool was_active = o.active_in_hierarchy_;
        // Parents are visited first, so the parent's flag is already up to date. Switching off A
        // sets A to false, and B below it then becomes false too although its own flag is still
        // true.
        o.active_in_hierarchy_ = o.attached_ && o.active_self_ && parent_active;
        for (auto& c : o.components_) {
            const bool should_live = o.active_in_hierarchy_ && c->enabled_;
            // A disabled component is created as well once its object is active; only its
            // activation waits for enabled_.
            if (o.active_in_hierarchy_ && !c->created_) to_create.push_back(c.get());
            if (should_live && !c->live_) to_wake.push_back(c.get());
            if (!should_live && c->live_) to_sleep.push_back(c.get());
            if (was_active && !o.active_in_hierarchy_ && !c->live_) to_halt.push_back(c.get());
        }
    });
    // Live components are missing from this list because make_unlive ends their routines itself.
    for (Component* c : to_halt) stop_routines_of(*c);
    for (Component* c : to_sleep) {
        if (c->live_) make_unlive(*c);
    }
    // Everything is created before anything is activated, so that activation
    // hooks find the instances other components register on creation.
    for (Component* c : to_create) {
        // An earlier hook may have created this component already or switched its object off.
        if (!c->created_ && c->object().active_in_hierarchy_) {
            c->created_ = true;
            c->on_created();
        }
    }
    for (Component* c : to_wake) {
        if (!c->live_ && c->enabled_ && c->object().active_in_hierarchy_) make_live(*c);
    }
}

void World::make_live(Component& c) {
    c.live_ = true;
    // Records the place so that drop_from_live_list needs no search. live_ and live_hooks_ run in
    // parallel and must grow and shrink together.
    c.live_index_ = live_.size();
    live_.push_back(&c);
    // A component that has not started gets an empty byte, so run_hook passes it by until
    // run_first_frames writes its real one.
    live_hooks_.push_back(c.started_ ? static_cast<std::uint8_t>(c.class_info().hooks) : 0);
    // The pending flag prevents a second queue entry when a component goes off and on again before
    // its first frame.
    if (!c.started_ && !c.first_frame_pending_) {
        c.first_frame_pending_ = true;
        pending_first_frames_.emplace_back(&c);
    }
    // Comes last because the hook may disable the component at once, and that needs the list entry
    // in place.
    c.on_activated();
}

// Disabling a component on an active object leaves its routines and timed calls running. Only the
// object going inactive ends the routines, and the timed calls stay even then.
void World::make_unlive(Component& c) {
    drop_from_live_list(c);
    // Routines belong to an active object: they end when it goes inactive.
    if (!c.object().active_in_hierarchy_) stop_routines_of(c);
    c.on_deactivated();
}

void World::drop_from_live_list(Component& c) {
    c.live_ = false;
    // A hole is left instead of erasing, since run_hook may be walking the list and the other
    // components' indexes must stay right. The zero byte keeps run_hook away from the null
    // pointer.
    live_[c.live_index_] = nullptr;
    live_hooks_[c.live_index_] = 0;
    live_has_holes_ = true;
}

void World::compact_live_list() {
    if (!live_has_holes_) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (!c) continue;
        // Order is kept while the holes close: A, null, C becomes A, C, and C's index goes from 2
        // to 1. This moves entries, so it must not run while run_hook walks the list.
        c->live_index_ = out;
        live_hooks_[out] = live_hooks_[i];
        live_[out++] = c;
    }
    live_.resize(out);
    live_hooks_.resize(out);
    live_has_holes_ = false;
}

namespace {

// The first index from `i` below `end` whose byte has `bit` (`end` if none).
// Runs without it are skipped eight bytes at a time.
std::size_t next_with_bit(const std::uint8_t* bytes, std::size_t i, std::size_t end, unsigned bit) {
    // Copies the bit into all eight bytes, so that 4 becomes 0x0404040404040404 and one AND tests
    // eight components.
    const std::uint64_t bit_in_every_byte = bit * 0x0101010101010101ull;
    while (i < end && !(bytes[i] & bit)) {
        ++i;
        for (std::uint64_t eight; i + 8 <= end; i += 8) {
            // memcpy reads from any alignment. Byte order is irrelevant, since the test asks only
            // whether some byte has the bit; the outer loop then steps to the exact one and also
            // handles a tail shorter than eight.
            std::memcpy(&eight, bytes + i, 8);
            if (eight & bit_in_every_byte) break;
        }
    }
    return i;
}

}  // namespace

// Calls Hook, in live order, on the components among the first `limit` of the
// live list (the whole list, as it grows, for SIZE_MAX) whose hooks byte has
// `bit`. The list never shrinks meanwhile, but a call may grow it (moving it)
// or clear bytes.
template <void (Component::*Hook)()>
void World::run_hook(unsigned bit, std::size_t limit) {
    const bool grows = limit == SIZE_MAX;
    std::size_t end = grows ? live_.size() : limit;
    for (std::size_t i = 0; i < end; ++i) {
        // Read afresh for each index, because an earlier call may have cleared the byte. A byte
        // with the bit set also means that live_[i] is not null, as the two are cleared together.
        if (!(live_hooks_[i] & bit)) {
            i = next_with_bit(live_hooks_.data(), i + 1, end, bit);
            if (i == end) return;
        }
        (live_[i]->*Hook)();
        if (grows) end = live_.size();
    }
}

// --- messages ------------------------------------------------------------------

void World::send_message(SceneObject& object, std::string_view name) {
    if (!object.active_in_hierarchy_) return;
    static const Json no_args = Json::array();
    // Index loop: a receiver may add components.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        const MethodInfo* m = c.class_info().find_method(name);
        // Components without a method of this name, or whose method takes arguments, are passed
        // over silently; the others all get the call.
        if (m && m->arity == 0) m->call(c, no_args);
    }
}

void World::broadcast_message(SceneObject& object, std::string_view name) {
    if (!object.active_in_hierarchy_) return;
    // Gathered before the first call and held as Refs, because a receiver may be gone by its turn.
    // send_message checks again that each one is active.
    std::vector<Ref<SceneObject>> receivers;
    object.for_each_in_tree([&](SceneObject& o) { receivers.emplace_back(&o); });
    for (const Ref<SceneObject>& r : receivers) {
        if (SceneObject* o = r.get()) send_message(*o, name);
    }
}

// --- time and the frame ----------------------------------------------------------

void World::set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

void World::step(float frame_seconds) {
    // Negated so that NaN, which fails every comparison, becomes 0 just as a negative value does.
    if (!(frame_seconds >= 0.0f)) frame_seconds = 0.0f;
    ++frame_count_;
    unscaled_dt_ = frame_seconds;
    // At a time scale of 0.5, a 0.02 s frame adds 0.01 to game time and 0.02 to unscaled time. The
    // clocks move before anything runs, so the whole frame sees one time_.
    dt_ = frame_seconds * time_scale_;
    unscaled_time_ += unscaled_dt_;
    time_ += dt_;

    for (WorldSystem* s : systems_) {
        if (s) s->before_frame(*this);
    }
    run_physics_steps();
    // Runs before the frame hook, so a component started here also gets on_frame in this frame.
    // One that first goes live during this call waits for the next step.
    run_first_frames();
    run_hook<&Component::on_frame>(kHookFrame, live_.size());  // components woken meanwhile wait for their first frame
    run_due_calls();
    run_routines();
    // Follows the list as it grows, so a started component that is switched back on during this
    // phase is still reached.
    run_hook<&Component::on_after_frame>(kHookAfterFrame, SIZE_MAX);
    for (WorldSystem* s : systems_) {
        if (s) s->render(*this);
    }
    // Comes after rendering, so objects removed during the frame are still there for the render
    // calls.
    run_removals();
    compact_live_list();
    for (WorldSystem* s : systems_) {
        if (s) s->end_of_frame(*this);
    }
    // Systems may disable components or unload objects in end_of_frame, which leaves new holes.
    compact_live_list();
}

void World::run_physics_steps() {
    // Time left over is carried to the next frame: with a 0.02 s step, a 0.05 s frame runs two
    // steps and leaves 0.01, and another such frame runs three. At time scale 0 nothing is added
    // and no step runs.
    physics_accumulator_ += dt_;
    // A small tolerance keeps 0.02 s frames at exactly one step despite rounding.
    while (physics_accumulator_ >= kPhysicsStep - 1e-6) {
        physics_accumulator_ -= kPhysicsStep;
        run_hook<&Component::on_physics_step>(kHookPhysicsStep, live_.size());
        for (WorldSystem* s : systems_) {
            if (s) s->physics_step(*this, kPhysicsStep);
        }
    }
}

void World::run_first_frames() {
    std::vector<Ref<Component>> pending;
    // Swapped out so that components queued by these hooks land in a fresh list and wait for the
    // next frame.
    pending.swap(pending_first_frames_);
    for (const Ref<Component>& r : pending) {
        Component* c = r.get();
        if (!c) continue;
        c->first_frame_pending_ = false;
        if (!c->live_ || c->started_) continue;  // went inactive before its first frame: waits for the next activation
        // Set before the hook, so that a component switched off and on inside it gets its hooks
        // byte from make_live and is not queued again.
        c->started_ = true;
        // Also written before the hook: if the hook switches the component off, the byte is
        // cleared and must stay so.
        live_hooks_[c->live_index_] = static_cast<std::uint8_t>(c->class_info().hooks);
        c->on_first_frame();
    }
}

void World::run_removals() {
    // Removals requested by the removal hooks are taken up in the same frame. An object may
    // already have gone with a parent earlier in the batch, which is why its Ref is tested.
    while (!pending_removals_.empty()) {
        std::vector<Ref<SceneObject>> batch;
        batch.swap(pending_removals_);
        for (const Ref<SceneObject>& r : batch) {
            if (SceneObject* o = r.get()) destroy_tree(*o, true);
        }
    }
}

// --- timed calls ---------------------------------------------------------------

void World::schedule_call(Component& target, const MethodInfo& method, float delay, float period) {
    std::uint32_t slot;
    // Freed slots are used again, so a slot number alone does not identify a call; the serial set
    // below does.
    if (free_call_slots_.empty()) {
        slot = static_cast<std::uint32_t>(calls_.size());
        calls_.emplace_back();
    } else {
        slot = free_call_slots_.back();
        free_call_slots_.pop_back();
    }
    TimedCall& call = calls_[slot];
    call.target.reset(&target);
    call.method = &method;
    call.period = period;
    call.serial = next_call_serial_++;
    // Remembers where the slot stands in the target's own list, so free_call can take it out
    // without a search.
    call.owner_index = static_cast<std::uint32_t>(target.call_slots_.size());
    target.call_slots_.push_back(slot);
    // A negative delay counts as 0. Such a call is due at the current time, so one scheduled by a
    // timed call still runs in the same phase.
    due_calls_.push({time_ + std::max(0.0f, delay), call.serial, slot});
}

void World::free_call(std::uint32_t slot) {
    TimedCall& call = calls_[slot];
    if (Component* c = call.target.get()) {
        // Swap-remove: the order of a component's slots carries no meaning.
        std::vector<std::uint32_t>& slots = c->call_slots_;
        const std::uint32_t last = slots.back();
        slots[call.owner_index] = last;
        // With slots 4, 7, 9 and slot 4 freed, 9 moves to the front, its owner_index becomes 0 and
        // the list is left as 9, 7.
        calls_[last].owner_index = call.owner_index;
        slots.pop_back();
    }
    // The entry in due_calls_ is not searched for. It stays until its time comes, and
    // run_due_calls drops it because its serial no longer matches.
    call = TimedCall{};
    free_call_slots_.push_back(slot);
}

void World::cancel_calls(Component& target, std::string_view operation) {
    // A copy, because free_call reorders and shortens the target's list during the loop.
    // cancel_all_calls copies it for the same reason.
    const std::vector<std::uint32_t> slots = target.call_slots_;
    for (std::uint32_t slot : slots) {
        if (calls_[slot].method->name == operation) free_call(slot);
    }
}

void World::cancel_all_calls(Component& target) {
    const std::vector<std::uint32_t> slots = target.call_slots_;
    for (std::uint32_t slot : slots) free_call(slot);
}

bool World::has_calls(const Component& target, std::string_view operation) const {
    for (std::uint32_t slot : target.call_slots_) {
        if (calls_[slot].method->name == operation) return true;
    }
    return false;
}

bool World::has_any_calls(const Component& target) const { return !target.call_slots_.empty(); }

void World::run_due_calls() {
    static const Json no_args = Json::array();
    while (!due_calls_.empty() && due_calls_.top().time <= time_) {
        const DueCall due = due_calls_.top();
        due_calls_.pop();
        if (calls_[due.slot].serial != due.serial) continue;  // cancelled, slot maybe reused
        Component* target = calls_[due.slot].target.get();
        if (!target) {
            free_call(due.slot);
            continue;
        }
        // Read out before the call, since free_call resets the slot and the method may schedule
        // more calls, which can move calls_.
        const MethodInfo* method = calls_[due.slot].method;
        const double period = calls_[due.slot].period;
        if (period > 0.0) {
            // Reschedule before the call, so that the call may cancel itself.
            const std::uint64_t serial = next_call_serial_++;
            calls_[due.slot].serial = serial;
            // Counted from the due time, not from now, so a slow frame causes no drift. With
            // period 0.5 and a call due at 1.0, a frame at time 2.1 runs it for 1.0, 1.5 and 2.0
            // and leaves it due at 2.5.
            due_calls_.push({due.time + period, serial, due.slot});
        } else {
            // Freed before the call, so that inside it this call no longer counts as pending and
            // the method may schedule itself anew.
            free_call(due.slot);
        }
        method->call(*target, no_args);
    }
}

// --- routines ------------------------------------------------------------------

RoutineHandle World::start_routine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner.object().active_in_hierarchy_) {
        log().write("CORE: routine of " + owner.class_info().name + " on \"" + owner.object().name() +
                    "\" not started: the object is inactive");
        // release() made this function the owner of the coroutine frame, so refusing the routine
        // means destroying it here.
        h.destroy();
        return {};
    }
    const RoutineHandle handle{next_routine_id_++};
    routines_.push_back({handle.id, h, Ref<Component>(&owner), frame_count_, false});
    // Runs the routine at once up to its first wait, so it may already be finished when the caller
    // gets the handle.
    resume(routines_.size() - 1);
    return handle;
}

void World::resume(std::size_t index) {
    // Restored, not cleared: a routine may start another, and must still be
    // known as running when it goes on after that one's first wait.
    const std::uint64_t outer = running_routine_;
    running_routine_ = routines_[index].id;
    routines_[index].handle.resume();
    running_routine_ = outer;
    RunningRoutine& r = routines_[index];  // the vector may have grown meanwhile
    if (r.stopped || r.handle.done()) {
        r.handle.destroy();
        // The entry itself stays, because run_routines and outer resume calls may be using indexes
        // into routines_. run_routines erases such entries after its loop.
        r.handle = nullptr;
        return;
    }
    auto& promise = r.handle.promise();
    if (promise.wait_is_relative) {
        // The awaiter knows only a duration, so the world adds its clock here: wait_seconds(2)
        // reached at game time 10 ends at 12.
        promise.wait.until_game_time = time_ + promise.wait.seconds;
        promise.wait_is_relative = false;
    }
    // run_routines skips a routine that was suspended in the current frame, so next_frame() in one
    // started earlier in this frame really waits for the next.
    r.suspended_on_frame = frame_count_;
}

void World::stop(RunningRoutine& r) {
    // A null handle means the routine has ended, so stopping it through an old RoutineHandle does
    // nothing.
    if (!r.handle || r.stopped) return;
    // For a routine that stops itself, resume reads this flag once control comes back and destroys
    // the frame then.
    r.stopped = true;
    // A routine that stops itself ends at its next wait, not in the middle of its own code.
    if (r.id == running_routine_) return;
    r.handle.destroy();
    r.handle = nullptr;
}

void World::stop_routine(RoutineHandle handle) {
    for (RunningRoutine& r : routines_) {
        if (r.id == handle.id) stop(r);
    }
}

void World::stop_routines_of(const Component& owner) {
    for (RunningRoutine& r : routines_) {
        if (r.owner.get() == &owner) stop(r);
    }
}

void World::run_routines() {
    // Routines started during this phase wait for the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine& r = routines_[i];
        if (!r.handle) continue;
        if (!r.owner) {
            stop(r);
            continue;
        }
        if (r.suspended_on_frame == frame_count_) continue;
        // Refers into the coroutine's own frame, which does not move when routines_ grows.
        const RoutineWait& w = r.handle.promise().wait;
        // An empty condition counts as met, because calling an empty std::function would throw.
        const bool ready = w.kind == RoutineWait::Kind::NextFrame ||
                           (w.kind == RoutineWait::Kind::GameTime && time_ >= w.until_game_time) ||
                           (w.kind == RoutineWait::Kind::Condition && (!w.condition || w.condition()));
        if (ready) resume(i);
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

// --- services and systems ----------------------------------------------------------

void World::missing_service(const char* what) {
    throw std::logic_error(std::string("CORE: this world was given no ") + what +
                           " (the program hands the world its services: app/services.h)");
}

SceneRequests& World::scenes() {
    static NoScenes none;
    return scenes_ ? *scenes_ : none;
}

void World::add_system(SystemSlot slot, WorldSystem& system) {
    WorldSystem*& held = systems_[static_cast<std::size_t>(slot)];
    // Adding the same system again changes nothing; another one can take the slot only after
    // remove_system has emptied it.
    if (held && held != &system) {
        throw std::logic_error("CORE: system slot " + std::to_string(static_cast<int>(slot)) +
                               " already holds a system");
    }
    held = &system;
}

void World::remove_system(WorldSystem& system) {
    for (WorldSystem*& held : systems_) {
        // Nulled rather than erased, so a system may remove itself while step is looping over the
        // slots.
        if (held == &system) held = nullptr;
    }
}

}  // namespace av
