/*
 * Reduces the flight's flags to a single cause, from which the failed dialog's title, reason line,
 * fuel offer and delay all follow. The functions keep no state, so the same facts give the same
 * answer and the cause can be worked out again whenever it is needed.
 */
#include "game/level_play/fail_cause.h"

namespace game {

FailCause fail_cause(const FailFacts& f) {
    if (!f.failed) {
        // Landing without the failed flag still needs a reason, and it wins over a low-fuel hold.
        if (f.complete) return FailCause::MissedCheckpoints;
        return f.low_fuel_hold ? FailCause::LowFuel : FailCause::None;
    }
    // The order of these tests is the priority. An empty tank followed by a water crash gives
    // `OutOfFuel`, and the crash flag is not looked at.
    if (f.timer_over) return FailCause::MissionTimer;
    if (f.tank_empty) return FailCause::OutOfFuel;
    if (f.water_crash) return FailCause::WaterCrash;
    if (f.terrain_crash) return FailCause::TerrainCrash;
    if (f.left_area) return FailCause::LeftMissionArea;
    if (f.off_route) return FailCause::OffRoute;
    return FailCause::Unknown;
}

const char* fail_reason_text(FailCause cause) {
    // There is no default case, so compilers that check enum switches can point out a cause added
    // without a text.
    switch (cause) {
        case FailCause::None: return "";
        case FailCause::LowFuel: return "Fuel is almost gone. Refuel to fly on.";
        case FailCause::TerrainCrash: return "You crashed into the ground.";
        case FailCause::WaterCrash: return "You crashed into the water.";
        case FailCause::OutOfFuel: return "The tank ran dry and the engine stopped.";
        case FailCause::LeftMissionArea: return "You flew out of the mission area.";
        case FailCause::OffRoute: return "You stayed off the route too long.";
        case FailCause::MissionTimer: return "Time ran out before you landed.";
        case FailCause::MissedCheckpoints: return "You landed without flying through enough rings.";
        case FailCause::Unknown: return "The flight could not go on.";
    }
    return "";
}

const char* fail_title_text(FailCause cause) { return cause == FailCause::LowFuel ? "LOW FUEL" : "MISSION FAILED"; }

bool offers_fuel(FailCause cause) { return cause == FailCause::LowFuel; }

float entry_delay(FailCause cause) {
    switch (cause) {
        case FailCause::TerrainCrash:
        case FailCause::WaterCrash:
        case FailCause::OutOfFuel:  // the empty tank ends in a fall and a crash
            return 1.5f;
        case FailCause::None:
        case FailCause::LowFuel:
            return 0.0f;
        // A new cause lands here and waits half a second unless it is given its own case.
        default:
            return 0.5f;
    }
}

}  // namespace game
