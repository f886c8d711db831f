#pragma once
// The first flight's prompts: one short instruction at a time through a
// whole flight (throttle up, lift off, the rings, the gear, the landing
// zone, the brake), each replaced as soon as the player has done it; the
// gear and brake prompts name the keys bound to them now. Only in
// a demo level. The throttle's tutorial hand fades with its step, in every
// run (the level controller hides it only on the very first one).
//
// Scene file: {"class": "FlightCoach", "fields": {"card": "GamePlay/Coach/Card",
//              "text": "GamePlay/Coach/Card/Text", "hand": "GamePlay/Throttle/Hand"}}

#include <string>

#include "platform/core/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

class FlightCoach : public av::Component {
public:
    enum class Step { Throttle, TakeOff, Rings, Gear, Land, Brake, Done };

    /// What the flight says about the player's progress, this frame.
    struct Facts {
        float throttle = 0.0f;  // 0..1
        bool airborne = false;
        bool brake_offered = false;  // the brake button is on screen: the wheels are on the runway
        int rings_passed = 0;
        int rings_total = 0;
        bool gear_down = true;
        bool over = false;  // completed or failed
    };

    av::Ref<av::SceneObject> card;
    av::Ref<av::Label> text;
    av::Ref<av::Image> hand;

    void on_first_frame() override;
    void on_frame() override;

    /// The step after `current` once the player has done what it asks; steps never go back.
    static Step next_step(Step current, const Facts& facts);
    /// The keys the prompts name, as the settings screen writes them; "" for none.
    struct Keys {
        std::string gear;
        std::string brake;
    };

    /// The instruction of a step; empty for Done.
    static std::string step_text(Step step, const Keys& keys = {});

    static void bind(av::Binder<FlightCoach>& b);

private:
    Step step_ = Step::Throttle;
    bool coaching_ = false;
};
