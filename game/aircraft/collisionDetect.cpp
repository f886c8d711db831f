/*
 * Turns the first contact with terrain or water into a failed flight. Both paths set
 * Game_Manager::isFailed and store 1 under Failed, let the body fall, push it once and spawn an
 * effect. Terrain also makes the aircraft's box solid and freezes the body shortly afterwards,
 * while water switches off the camera helper's colliders. The body is looked up by setActive, 1.1
 * s after the first frame.
 */
#include "game/aircraft/collisionDetect.h"
#include "game/common/pref_keys.h"

#include "game/cameras/SmoothFollowAircraft.h"
#include "game/level_play/Game_Manager.h"
#include "game/sound/PlaySound.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs.h"

namespace {

// A kinematic body ignores gravity and forces, so this must come before applyForce.
void gravity_on(av::RigidBody* body) {
    if (!body) return;
    body->is_kinematic = false;
    body->use_gravity = true;
}

}  // namespace

void collisionDetect::on_first_frame() {
    invoke("setActive", 1.1f);
    // The flag is class-wide and outlives this object, so a new flight has to clear it.
    environment_collision = false;
}

void collisionDetect::setActive() {
    planeRgb.reset(planeObj ? planeObj->get_component<av::RigidBody>() : nullptr);
}

void collisionDetect::on_contact(av::SceneObject& other) {
    // The first crash is final: later contacts, with either surface, change nothing.
    if (planeCrash) return;
    if (other.tag() == "Environment") {
        terrain_crash();
    } else if (other.tag() == "Water") {
        water_crash();
    }
}

void collisionDetect::terrain_crash() {
    planeCrash = true;
    set_failed_true();
    game::pref::set(world().prefs(), game::pref::Failed, 1);
    isWaterDetected = false;
    environment_collision = true;
    gravity_on(planeRgb.get());
    // The failure is already recorded here, so a false explodeOnce skips only the message, push,
    // sound and effects.
    if (!explodeOnce) return;
    destroyMessage();
    explodeOnce = false;
    if (sF) sF->set_enabled(false);
    applyForce(3000.0f);
    if (PlaySound* s = PlaySound::instance.get()) s->PlayCrashSound();
    create_effect(explosionEffect, 0.1f);
    if (plane_Shadow) plane_Shadow->set_active(false);
}

void collisionDetect::water_crash() {
    destroyMessage();
    planeCrash = true;
    getColliders();
    Game_Manager::isFailed = true;
    game::pref::set(world().prefs(), game::pref::Failed, 1);
    isWaterDetected = true;
    gravity_on(planeRgb.get());
    applyForce(5000.0f);
    create_effect(waterImpact, 0.3f);
    if (plane_Shadow) plane_Shadow->set_active(false);
}

void collisionDetect::create_effect(const av::Template& effect, float lift) {
    if (!effect || !planeObj) return;
    av::instantiate(world(), effect, planeObj->transform().position() + glm::vec3(0.0f, lift, 0.0f),
                    transform().rotation());
}

void collisionDetect::set_failed_true() {
    Game_Manager::isFailed = true;
    if (planeObj) {
        if (auto* box = planeObj->get_component<av::BoxCollider>()) box->is_trigger = false;
    }
    // Leaves the body 0.6 s to fall and react to the push before it is frozen in place.
    invoke("freez_it", 0.6f);
}

void collisionDetect::freez_it() {
    if (!planeObj) return;
    if (auto* body = planeObj->get_component<av::RigidBody>()) body->freeze_all = true;
}

void collisionDetect::destroyMessage() {
    if (planeObj) world().broadcast_message(*planeObj, "planecontroller_destroy");
}

void collisionDetect::applyForce(float aplyF) {
    if (!forceAp) return;
    // Spent even when there is no body to push, so a later call does nothing.
    forceAp = false;
    if (planeRgb) planeRgb->add_force({0.0f, 0.0f, aplyF});
}

void collisionDetect::getColliders() {
    if (cameraHelper) {
        // Goes through the whole component list because the helper may carry several box
        // colliders.
        for (const auto& c : cameraHelper->components()) {
            if (auto* box = dynamic_cast<av::BoxCollider*>(c.get())) box->set_enabled(false);
        }
        if (auto* capsule = cameraHelper->get_component<av::CapsuleCollider>()) capsule->set_enabled(false);
    }
    if (sF) sF->set_enabled(false);
}

void collisionDetect::bind(av::Binder<collisionDetect>& b) {
    b.field("planeObj", &collisionDetect::planeObj);
    b.field("cameraHelper", &collisionDetect::cameraHelper);
    b.field("plane_Shadow", &collisionDetect::plane_Shadow);
    b.field("planeRgb", &collisionDetect::planeRgb);
    b.field("forceAp", &collisionDetect::forceAp);
    b.shared("isWaterDetected", &collisionDetect::isWaterDetected);
    b.field("explosionEffect", &collisionDetect::explosionEffect);
    b.field("explodeOnce", &collisionDetect::explodeOnce);
    b.field("planeCrash", &collisionDetect::planeCrash);
    b.shared("environment_collision", &collisionDetect::environment_collision);
    b.field("waterImpact", &collisionDetect::waterImpact);
    b.field("sF", &collisionDetect::sF);
    b.method("setActive", &collisionDetect::setActive);
    b.method("set_failed_true", &collisionDetect::set_failed_true);
    b.method("freez_it", &collisionDetect::freez_it);
    b.method("destroyMessage", &collisionDetect::destroyMessage);
    b.method("applyForce", &collisionDetect::applyForce);
    b.method("getColliders", &collisionDetect::getColliders);
}

AV_REGISTER_COMPONENT(collisionDetect)
