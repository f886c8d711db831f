#pragma once
// Position, rotation and scale of a scene object, local to its parent.
//
// Axes: y up, local forward +z. Euler angles are in degrees (x pitch, y
// heading, z bank) and compose as R = Ry·Rx·Rz, so forward is
// (sin y·cos x, −sin x, cos y·cos x). Euler angles read back in 0..360.
//
// The world pose (position, rotation, lossy scale) is cached. A change to a
// local value, or a new parent, marks everything below the transform stale;
// a read brings the stale part of the chain up to date from the top down. So a read costs the same at any depth, and the world pose is computed
// with exactly the operations of the uncached definition:
//   position = parent.position + parent.rotation · (parent.scale · local_position)
//   rotation = parent.rotation · local_rotation
//   scale    = parent.scale · local_scale

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace av {

class SceneObject;

enum class Space { Local, World };

/// Quaternion of Euler angles in degrees, composed as Ry·Rx·Rz.
glm::quat quat_from_euler(const glm::vec3& degrees);
/// Euler angles in degrees, each in 0..360, of a rotation (inverse of quat_from_euler).
glm::vec3 euler_from_quat(const glm::quat& q);

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const glm::vec3& local_position() const { return local_position_; }
    void set_local_position(const glm::vec3& p);
    const glm::quat& local_rotation() const { return local_rotation_; }
    void set_local_rotation(const glm::quat& q);
    glm::vec3 local_euler() const { return euler_from_quat(local_rotation_); }
    void set_local_euler(const glm::vec3& degrees) { set_local_rotation(quat_from_euler(degrees)); }
    const glm::vec3& local_scale() const { return local_scale_; }
    void set_local_scale(const glm::vec3& s);

    glm::vec3 position() const { return world().position; }
    void set_position(const glm::vec3& world_position);
    glm::quat rotation() const { return world().rotation; }
    void set_rotation(const glm::quat& world_rotation);
    glm::vec3 euler() const { return euler_from_quat(rotation()); }
    void set_euler(const glm::vec3& degrees) { set_rotation(quat_from_euler(degrees)); }
    /// Product of the scales up the hierarchy (exact for unrotated or uniform scales).
    glm::vec3 lossy_scale() const { return world().scale; }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    /// Points forward at `target` with no bank (world up). Looking straight up
    /// or down keeps the current heading.
    void look_at(const glm::vec3& target);
    /// Moves by `delta`, in local axes (scaled by nothing) or world axes.
    void translate(const glm::vec3& delta, Space space = Space::Local);
    /// Turns by Euler angles in degrees about local or world axes.
    void rotate(const glm::vec3& degrees, Space space = Space::Local);

    glm::vec3 transform_point(const glm::vec3& local_point) const;
    glm::vec3 inverse_transform_point(const glm::vec3& world_point) const;
    glm::vec3 transform_direction(const glm::vec3& local_direction) const { return rotation() * local_direction; }

private:
    friend class SceneObject;  // re-parenting makes the world pose stale

    struct WorldPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    const Transform* parent() const;
    const WorldPose& world() const {
        if (world_stale_) refresh_world();
        return world_;
    }
    /// Recomputes the stale transforms from the first fresh ancestor down to this one.
    void refresh_world() const;
    /// This one's world pose from its parent's, which must be fresh.
    void compute_world() const;
    enum class LocalPart { Position, Rotation, Scale };

    /// Where a point local to a transform of world pose `pose` is in the world.
    static glm::vec3 world_position_of(const WorldPose& pose, const glm::vec3& local_point) {
        return pose.position + pose.rotation * (pose.scale * local_point);
    }
    /// After a change to a local value: everything below goes stale, this one
    /// is recomputed (or goes stale too when its parent is stale).
    void local_changed(LocalPart part);
    /// Marks this transform and everything below it stale (on a new parent).
    void invalidate_world();
    /// Marks everything below this transform stale.
    void invalidate_below();
    /// Marks this fresh transform and everything below it stale.
    void invalidate_tree() const;

    SceneObject& owner_;
    // A stale transform has only stale transforms below it.
    mutable bool world_stale_ = true;
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
    mutable WorldPose world_;
};

}  // namespace av
