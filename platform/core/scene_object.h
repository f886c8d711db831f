#pragma once
// A scene object: name, tag, active flag, a place in the hierarchy, a
// transform and components. Objects are made and removed through the World.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace av {

class Component;
class World;

class SceneObject : public Tracked {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);

    /// The object's own flag.
    bool active_self() const { return active_self_; }
    /// Active and all parents active: only then do its components get hooks.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    /// Re-parents (null: to the scene root). With `keep_world_pose` the world
    /// position, rotation and scale stay as they were.
    void set_parent(SceneObject* new_parent, bool keep_world_pose = true);
    /// The first child (direct or deeper, along "A/B") with a path of names.
    SceneObject* find_child(std::string_view path) const;
    /// This object and every object below it, parents before children.
    void for_each_in_tree(const std::function<void(SceneObject&)>& fn);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    T& add_component(Args&&... args);
    /// Adds a component made elsewhere (the scene loader makes them by class name).
    Component& add_component(std::unique_ptr<Component> component);
    template <class T>
    T* get_component() const;
    template <class T>
    T* get_component_in_children() const;
    template <class T>
    std::vector<T*> get_components_in_children() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// True once the world has been asked to remove this object (it goes at the end of the frame).
    bool is_removal_pending() const { return removal_pending_; }
    /// True for a root that World::keep_on_scene_load keeps through scene loads.
    bool survives_scene_load() const { return survives_scene_load_; }

private:
    friend class World;

    void refresh_active_in_hierarchy();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // false until the world attaches the object
    bool attached_ = false;
    bool removal_pending_ = false;
    bool being_destroyed_ = false;  // its removal hooks are running
    bool survives_scene_load_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Transform transform_{*this};  // beside the hierarchy it walks
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace av

#include "platform/core/component.h"

namespace av {

template <class T, class... Args>
T& SceneObject::add_component(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->set_class_info(Component::class_info_of<T>());
    T& ref = *component;
    add_component(std::unique_ptr<Component>(std::move(component)));
    return ref;
}

template <class T>
T* SceneObject::get_component() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::get_component_in_children() const {
    if (T* t = get_component<T>()) return t;
    for (SceneObject* child : children_) {
        if (T* t = child->get_component_in_children<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_components_in_children() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (SceneObject* child : children_) {
        auto below = child->get_components_in_children<T>();
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

}  // namespace av
