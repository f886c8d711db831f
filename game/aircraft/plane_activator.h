#pragma once
// The per-level activator: shows the aircraft chosen in the store, runs the
// mission timer of a timed level and relays the cockpit's hold, gear and
// camera controls to the chosen aircraft.

#include <vector>

#include "platform/core/registry.h"
#include "platform/ui/label.h"

class plane_activator : public av::Component {
public:
    // Fields in declaration order; `static inline` ones are class-wide.
    bool isTime_Based = false;                      // the level has a mission timer
    std::vector<av::Ref<av::SceneObject>> players;  // one aircraft per store index
    av::Ref<av::SceneObject> conves;                // shown together with the chosen aircraft
    av::Ref<av::SceneObject> Score;                 // carries the timer label
    static inline av::Ref<plane_activator> instance;
    float missionTime = 60.0f;                      // seconds left on the mission timer
    static inline bool is_missionTimeOver = false;  // the mission timer ran out
    av::Ref<av::Label> score_Text;                  // the timer label, taken from Score
    av::Ref<av::SceneObject> environment_Enable;    // shown when the activator is created
    bool buttonHold = false;                        // the hold control is held; the flight controller reads it
    av::Ref<av::SceneObject> time_end_text;         // the notice that the mission time is over

    void on_created() override;
    void on_frame() override;

    // Controls: pointer down / up of the hold control, the gear and camera buttons.
    void pressed();
    void notpressed();
    void landing_DownGear();
    void switch_camera();

    /// One step of the mission timer: counts down in game time and, once below
    /// 0, fails a level that is still running.
    void time_Calculation();

    static void bind(av::Binder<plane_activator>& b);

private:
    /// The aircraft at the store's index, or null.
    av::SceneObject* chosen_player() const;
};
