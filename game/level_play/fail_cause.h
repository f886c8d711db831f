#pragma once
// Why the failed dialog is showing, in the player's words. The failed dialog
// opens for every way a run can end badly and also for the low-fuel stop,
// which is an offer rather than an ending; the shared flags of the flight
// tell them apart. The first cause that ended the run wins: the mission
// timer only fires while nothing else has failed, and a crash after the tank
// ran dry is the empty tank's doing.

namespace game {

enum class FailCause {
    None,               // the dialog is not showing for any reason the flight knows
    LowFuel,            // the low-fuel stop: the flight is held, fuel is offered
    TerrainCrash,
    WaterCrash,
    OutOfFuel,
    LeftMissionArea,    // too far from the mission area for too long
    OffRoute,           // inside an out-of-route zone until its countdown ran out
    MissionTimer,
    MissedCheckpoints,  // landed without enough checkpoints where a level asks for them
    Unknown,            // failed, by no cause above
};

// What the flight's shared state says at the moment the dialog shows.
struct FailFacts {
    bool failed = false;          // the mission has failed
    bool complete = false;        // the aircraft landed (a failed completion still shows the dialog)
    bool low_fuel_hold = false;   // held by the low-fuel stop
    bool timer_over = false;      // the mission timer ran out
    bool terrain_crash = false;   // this run's aircraft hit the terrain
    bool water_crash = false;     // this run's aircraft hit water
    bool tank_empty = false;      // the fuel level dropped below zero
    bool left_area = false;       // the route boundary alarm ran out
    bool off_route = false;       // an out-of-route countdown ran out
};

FailCause fail_cause(const FailFacts& facts);

// The one line the dialog's FailReason label shows; never empty for a cause other than None.
const char* fail_reason_text(FailCause cause);
// The dialog's title for the cause.
const char* fail_title_text(FailCause cause);
// Fuel is offered only where fuel is the problem and the flight can still go on.
bool offers_fuel(FailCause cause);
// Seconds the dialog's content waits before it comes in, so that a crash is seen.
float entry_delay(FailCause cause);

}  // namespace game
