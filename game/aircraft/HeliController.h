#pragma once
// The flight controller of one aircraft: turns the throttle, boost, hold and
// stick into movement by placing the aircraft every frame (the flight is
// kinematic; the rigid body only serves contacts and, once the flight ends in
// a stall, on water or without fuel, gravity). It also drives the engine
// pitch, the speed read-out, the attitude indicator, wings and shadows, the
// particles and the aircraft's cameras.
//
// HeliController.cpp: creation, set-up and the flight step.
// HeliController_landing.cpp: gear, brake, trigger zones and route boundary.
// HeliController_crash.cpp: crash view, fuel-end fall and reload.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/animation_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

class HeliController : public av::Component {
public:
    static inline bool islanded_Success = true;  // not yet landed
    static inline bool isPlane_hitted = false;   // a seagull hit the aircraft
    static inline bool isGravity = false;        // gravity switched on

    // Fields in declaration order.
    av::Ref<av::SceneObject> aircraft_obj;
    av::Ref<av::AnimationPlayer> gearAnim;
    av::Ref<av::SceneObject> Anim_Car;
    av::Ref<av::AnimationPlayer> gearAnim2;
    std::vector<av::Ref<av::Camera>> All_camera;
    int camera_Index = 0;
    av::Ref<av::Camera> mCameraObj;
    av::Ref<av::Camera> missionCompleteCamera;
    bool isPlane_Max = false;
    int isPlane_Exspeed = 5;
    int transform_y_val = 150;
    int gear_hide_height = 30;
    int bend_yAxis = 10;
    glm::vec3 rot{0.0f};
    float speed = 0.0f;
    av::Ref<av::Slider> Throttle;
    av::Ref<av::AudioSource> engineAudio;
    av::Ref<av::RigidBody> rig;
    float heightVal = 0.0f;
    av::Ref<av::SceneObject> x1Btn;
    av::Ref<av::SceneObject> xxBtn;
    av::Ref<av::SceneObject> btnHold;
    bool isBoost = false;
    float speedBoost = 1.1f;
    float displayV = 0.0f;
    av::Ref<av::SceneObject> speedText;
    av::Ref<av::Label> spText;
    av::Ref<av::SceneObject> uiNeedle;
    av::Ref<av::SceneObject> brakeObj;
    float speedForSound = 0.0f;
    glm::vec2 joyPos{0.0f};
    float count_down = 9.0f;
    bool WingsOpenAnim_once = false;
    bool WingsCloseAnim_once = false;
    av::Ref<av::SceneObject> landingGear;
    av::Ref<av::SceneObject> landingGearPressed;
    av::Ref<av::SceneObject> landingGearUnpressed;
    av::Ref<av::SceneObject> landingGearUnpressed_txt;
    bool isLandingGear = true;
    bool gear_anim = true;
    av::Ref<av::SceneObject> center_object;
    av::Ref<av::SceneObject> player_center_object;
    int boundry_val = 0;
    bool route_boundary = true;  // false: a level without a mission area, whose boundary never alarms
    float boundry_alarming = 0.0f;
    av::Ref<av::Label> counter_val;
    av::Ref<av::SceneObject> angleMeter;
    av::Ref<av::SceneObject> angleVal;  // the attitude indicator's rectangle
    bool mov_status = false;
    av::Ref<av::AnimationPlayer> anim_Gear_btn;
    bool landing_Gear_btn_anim = true;
    av::Ref<av::AnimationPlayer> anim_Brake_btn;
    bool brake_btn_down_check = true;
    bool brake_btn_up_check = true;
    bool isFly = false;
    bool set_if_Fly = false;
    av::Ref<av::AudioSource> plane_fly;
    std::vector<av::AudioClip> plane_audios;
    av::Ref<av::SceneObject> alert_for_route;
    av::Ref<av::Label> counter_text;
    av::Ref<av::SceneObject> alert_for_Altitude;
    int player_numb = 0;
    av::Ref<av::SceneObject> Speed_particles;
    float particles_activation_height = 10.0f;
    float air_activation = 15.0f;
    av::Ref<av::SceneObject> air_particles;
    av::Ref<av::AnimationPlayer> car_animcomp;
    av::Ref<av::SceneObject> shadow_without_Wings;
    av::Ref<av::SceneObject> shadow_with_Wings;
    float Pitch_set = 0.0f;
    bool shadow_delay_once = false;
    float Delay_inopenwings = 0.0f;
    float shadow_height = 0.0f;

    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_trigger_enter(av::SceneObject& other) override;
    void on_trigger_stay(av::SceneObject& other) override;
    void on_trigger_leave(av::SceneObject& other) override;

    // Flight (HeliController.cpp).
    void calculateHeight();
    void speedo();
    void boostButton();
    void switchCamera();
    void switch_cam();
    void startSound();
    void fly_set_false();
    void getComponent();
    void shadow_withWing();
    void shadow_withoutWing();
    void off_bothshadows();
    void button_click_sound();

    // Landing (HeliController_landing.cpp).
    void landingDownGear();
    void gearRise_Anim(bool gearUp, bool land);
    void play_Gear_anim();
    void stopAnim();
    void landing_Gear_btn_down();
    void landingGear_false();
    void play_blink();
    void brake_btn_up();
    void brake_btn_down();
    void brakeObj_false();
    void comp();
    void exceedLimit();
    void boundry_timer();

    // Crashes and fuel end (HeliController_crash.cpp).
    void planecontroller_destroy();
    void fuel_end_force();
    void reloadScene();

    static void bind(av::Binder<HeliController>& b);

    /// The flight step does not run: failed, landed, not yet playing or out of fuel.
    bool is_stopped() const;
    /// World height of the aircraft.
    float height() const { return transform().position().y; }
    /// The speed as the HUD and the cockpit's airspeed indicator read it (km/h).
    float speed_kmh() const { return speed * 280.0f / 1.5f; }

private:
    void update_gear_button(float h);
    void update_route_boundary();
    /// Lets the aircraft's body fall under gravity from now on.
    void switch_gravity_on();
};
