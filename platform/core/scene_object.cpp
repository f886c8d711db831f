/*
 * Keeps one object's own data and its links in the hierarchy, and tells the world about changes
 * that touch the world's indexes, root list or activation state. A setter stores the new value
 * first and then calls the world's handler, which reads the object in its new state. Both ends of
 * a parent link are changed here, while the list of roots is the world's to keep.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace av {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_name(std::string name) {
    if (name == name_) return;
    // The old name is kept because the world needs it to find the index entry to erase. A detached
    // object is in no index, so nothing is reported for it.
    std::string old = std::move(name_);
    name_ = std::move(name);
    if (attached_) world_.on_renamed(*this, old);
}

void SceneObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (attached_) world_.on_retagged(*this, old);
}

void SceneObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    world_.on_active_changed(*this);
}

void SceneObject::set_parent(SceneObject* new_parent, bool keep_world_pose) {
    if (new_parent == parent_ || new_parent == this) return;
    if (being_destroyed_ || (new_parent && new_parent->being_destroyed_)) {
        log().write("CORE: cannot move \"" + name_ + "\" into or out of a tree that is being removed");
        return;
    }
    for (SceneObject* p = new_parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read before the links change, since these getters work through the current parent.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    const glm::vec3 scale = transform_.lossy_scale();

    SceneObject* old_parent = parent_;
    if (old_parent) std::erase(old_parent->children_, this);
    parent_ = new_parent;
    if (new_parent) new_parent->children_.push_back(this);
    // The cached pose still belongs to the old parent. Once it is stale, the setters below
    // recompute it whole instead of only the part they change.
    transform_.invalidate_world();

    if (keep_world_pose) {
        transform_.set_position(position);
        transform_.set_rotation(rotation);
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Where the parent
        // scale is 0 no local value can restore the world scale, so it is stored as it is.
        const glm::vec3 parent_scale = new_parent ? new_parent->transform().lossy_scale() : glm::vec3(1.0f);
        auto safe_div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_.set_local_scale({safe_div(scale.x, parent_scale.x), safe_div(scale.y, parent_scale.y),
                                    safe_div(scale.z, parent_scale.z)});
    }
    world_.on_reparented(*this, old_parent);
}

SceneObject* SceneObject::find_child(std::string_view path) const {
    // An empty path gives this object itself. The first child of a name is taken without going
    // back: if only the second of two "A" children has a "B", then "A/B" gives null.
    const SceneObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* child : current->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

void SceneObject::for_each_in_tree(const std::function<void(SceneObject&)>& fn) {
    fn(*this);
    // Index loop: fn may add children.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->for_each_in_tree(fn);
}

Component& SceneObject::add_component(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Must be set before the world hears of the component, because the world asks it for its
    // object.
    c.object_ = this;
    components_.push_back(std::move(component));
    world_.on_component_added(c);
    return c;
}

}  // namespace av
