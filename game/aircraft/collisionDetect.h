#pragma once
// The aircraft's crash detector: a contact with the terrain ("Environment")
// or with water ("Water") ends the flight once, with its effects.

#include "platform/core/registry.h"
#include "platform/physics/rigid_body.h"
#include "platform/scenes/template.h"

class SmoothFollowAircraft;

class collisionDetect : public av::Component {
public:
    // Fields in declaration order.
    av::Ref<av::SceneObject> planeObj;
    av::Ref<av::SceneObject> cameraHelper;
    av::Ref<av::SceneObject> plane_Shadow;
    av::Ref<av::RigidBody> planeRgb;
    bool forceAp = true;
    static inline bool isWaterDetected = false;        // the last crash was into water
    av::Template explosionEffect;
    bool explodeOnce = true;
    bool planeCrash = false;
    static inline bool environment_collision = false;  // the terrain was hit
    av::Template waterImpact;
    av::Ref<SmoothFollowAircraft> sF;

    void on_first_frame() override;
    void on_contact(av::SceneObject& other) override;

    void setActive();
    void set_failed_true();
    void freez_it();
    void destroyMessage();
    void applyForce(float aplyF);
    void getColliders();

    static void bind(av::Binder<collisionDetect>& b);

private:
    void terrain_crash();
    void water_crash();
    void create_effect(const av::Template& effect, float lift);
};
