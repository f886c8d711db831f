#pragma once
// Colliders: the solid or trigger shapes of scene objects.
//
// A collider on an object with no live RigidBody on itself or on any object
// above it is static. Otherwise it is part of the nearest such body and moves
// with it. The component's enable switch turns the collider on and off; a
// collider switched off, or whose object goes inactive or is removed, leaves
// the physics world at once and its pairs end without on_trigger_leave.
// Shapes follow the object's scale (lossy scale); sizes below 1 mm, negative
// or non-finite, count as their magnitude with a floor of 1 mm.
//
// Scene file: {"class": "BoxCollider", "fields": {"size": [2, 1, 4], "center": [0, 0.5, 0],
//              "is_trigger": true}}

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/registry.h"

namespace av {

class PhysicsWorld;

/// A collider's shape as the physics world builds it: in the object's axes, scale applied.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Terrain };
    Kind kind = Kind::Box;
    glm::vec3 half_extents{0.0f};  ///< Box (m).
    float radius = 0.0f;           ///< Sphere and capsule (m).
    float height = 0.0f;           ///< Capsule, end to end, caps included (m).
    int axis = 1;                  ///< Capsule: 0 x, 1 y, 2 z.
    float width = 0.0f;            ///< Terrain, along x (m).
    float depth = 0.0f;            ///< Terrain, along z (m).
    int resolution = 0;            ///< Terrain samples per side.
    float height_scale = 0.0f;     ///< Terrain.
    std::uint64_t revision = 0;    ///< Terrain: changes whenever its samples are replaced.
    bool operator==(const ColliderShape&) const = default;
};

/// The smallest extent a shape is built with (m).
inline constexpr float kMinColliderExtent = 0.001f;

class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger reports overlaps (on_trigger_enter / _stay / _leave); it never pushes nor is pushed.
    bool is_trigger = false;
    /// Offset of the shape from the object's origin, in the object's axes (m, scaled with the object).
    glm::vec3 center{0.0f};

    /// The shape as it is now (reads the object's scale).
    virtual ColliderShape shape() const = 0;

    void on_activated() override;
    void on_deactivated() override;

protected:
    /// Binds the fields every collider has.
    template <class T>
    static void bind_collider(Binder<T>& b) {
        b.template field<bool>("is_trigger", &T::is_trigger);
        b.template field<glm::vec3>("center", &T::center);
    }

private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;  // the world this collider is registered with, while live
    std::uint64_t serial_ = 0;         // registration number: orders pairs, tells registrations apart
};

/// A box of `size` (m, full edge lengths), centred on `center`.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    ColliderShape shape() const override;
    static void bind(Binder<BoxCollider>& b);
};

/// A sphere of `radius` (m; scaled by the largest axis of the object's scale).
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape shape() const override;
    static void bind(Binder<SphereCollider>& b);
};

/// A capsule along `direction` (0 x, 1 y, 2 z; other values count as y): `height` end to end
/// (m, caps included; below 2 × radius it is a sphere), `radius` (m).
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape shape() const override;
    static void bind(Binder<CapsuleCollider>& b);
};

/// Magnitude of an extent, floored at kMinColliderExtent; non-finite values give the floor.
float collider_extent(float value);

}  // namespace av
