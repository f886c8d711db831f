// The per-level activator: which aircraft it shows, the mission timer's text
// and the failure when it runs out, and the cockpit controls it relays.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "app/services.h"
#include "game/aircraft/plane_activator.h"
#include "game/level_play/Game_Manager.h"
#include "game/store/Store_Manager.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/label.h"

namespace {

/// Stands in for an aircraft's flight controller: counts the cockpit messages it receives.
class GearCameraReceiver : public av::Component {
public:
    // Both counts start at zero in each component, so a test can tell how many messages one
    // particular object received.
    int gear = 0;
    int camera = 0;
    void landingDownGear() { ++gear; }
    void switchCamera() { ++camera; }

    // Messages find these methods by the strings given here. A string that differed from the
    // message the activator sends would leave its counter at zero and fail the relay test.
    static void bind(av::Binder<GearCameraReceiver>& b) {
        b.method("landingDownGear", &GearCameraReceiver::landingDownGear);
        b.method("switchCamera", &GearCameraReceiver::switchCamera);
    }
};

}  // namespace

// The macro stands at file scope, so the unnamed namespace is closed before it and opened again
// after it.
AV_REGISTER_COMPONENT_AS(GearCameraReceiver, "PlaneActivatorTestReceiver")

namespace {

// GoogleTest builds a new fixture for each test. The world is a member, so it already exists when
// the constructor body resets the shared state, and the destructor body resets it again while the
// world is still alive.
class PlaneActivatorTest : public ::testing::Test {
protected:
    // The tests write class-wide fields such as Store_Manager::plane_number and the Game_Manager
    // flags without putting them back. Resetting on both sides keeps those values from leaking
    // into the next test.
    PlaneActivatorTest() { av::reset_shared_state(); }
    ~PlaneActivatorTest() override { av::reset_shared_state(); }

    /// Builds the level's objects and the activator; the activator is created
    /// (and so does its set-up) when `attach` puts it into the scene.
    plane_activator& make(bool timed, bool attach = true) {
        // Each aircraft gets its own receiver, and both arrays share one index with the
        // activator's player list, so receivers[i] reports on the aircraft that plane_number i
        // selects.
        for (std::size_t i = 0; i < players.size(); ++i) {
            players[i] = &world.create_object("Player" + std::to_string(i));
            receivers[i] = &players[i]->add_component<GearCameraReceiver>();
        }
        // A child of aircraft 1, used to show that a message also reaches objects below the chosen
        // one. It matters only to a test that selects plane_number 1.
        nose_gear = &world.create_object("NoseGear", players[1]).add_component<GearCameraReceiver>();
        // The canvas, the environment and the time-end text start hidden, so finding one of them
        // active later means that the activator switched it on.
        conves = &inactive("Canvas");
        score = &world.create_object("Score");
        label = &score->add_component<av::Label>();
        label->text = "scene text";
        environment = &inactive("Environment");
        time_end = &inactive("TimeEnd");

        // Created outside the scene so that the fields below can be filled in before set-up runs.
        // Set-up uses the player list and the timed flag, so attaching first would run it on an
        // empty activator.
        activator_object = &world.create_detached("Activator");
        plane_activator& a = activator_object->add_component<plane_activator>();
        a.isTime_Based = timed;
        // The order is significant: the position in this list is what Store_Manager::plane_number
        // selects.
        for (av::SceneObject* p : players) a.players.emplace_back(p);
        a.conves = conves;
        a.Score = score;
        a.environment_Enable = environment;
        a.time_end_text = time_end;
        // With attach false the caller can still change fields or hide objects, and must attach
        // activator_object itself for set-up to run.
        if (attach) world.attach(*activator_object);
        return a;
    }

    av::SceneObject& inactive(const char* name) {
        av::SceneObject& o = world.create_object(name);
        o.set_active(false);
        return o;
    }

    // Runs one frame and then drops its one-frame input events, so that a later frame does not see
    // them again. The default length is a sixtieth of a second.
    void frame(float seconds = 1.0f / 60.0f) {
        world.step(seconds);
        world.input().clear_frame_events();
    }

    // The pointers below refer to objects made through this world. They stay null until make()
    // fills them in, so a test has to call it first.
    av::app::StandaloneWorld world;
    std::array<av::SceneObject*, 4> players{};
    std::array<GearCameraReceiver*, 4> receivers{};
    GearCameraReceiver* nose_gear = nullptr;
    av::SceneObject* conves = nullptr;
    av::SceneObject* score = nullptr;
    av::Label* label = nullptr;
    av::SceneObject* environment = nullptr;
    av::SceneObject* time_end = nullptr;
    av::SceneObject* activator_object = nullptr;
};

// One row of expectations after set-up. The canvas is expected whenever plane_number names a
// listed aircraft, while the score needs both a listed aircraft and a timed level.
struct ChoiceCase {
    const char* name;
    int plane_number;
    bool timed;
    std::array<bool, 4> players_shown;
    bool conves_shown;
    bool score_shown;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class PlaneActivatorChoice : public PlaneActivatorTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PlaneActivatorChoice, CreationShowsOnlyTheChosenAircraftAndTheTimerOnTimedLevels) {
    const ChoiceCase& c = GetParam();
    // This has to be set before the activator is attached, because set-up picks the aircraft at
    // that moment.
    Store_Manager::plane_number = c.plane_number;
    plane_activator::is_missionTimeOver = true;  // left over from the last level
    plane_activator& a = make(c.timed, false);
    // Raised beforehand so that the false expected below proves that set-up clears it, not merely
    // that it started out cleared.
    a.buttonHold = true;
    if (c.timed) score->set_active(false);  // a timed level shows it with the aircraft
    world.attach(*activator_object);

    EXPECT_EQ(plane_activator::instance.get(), &a);
    EXPECT_TRUE(environment->active_self());
    EXPECT_FALSE(a.buttonHold);
    EXPECT_FALSE(plane_activator::is_missionTimeOver);
    // Checks all four aircraft and not just the chosen one, so a second aircraft left visible
    // fails the case too.
    for (std::size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(players[i]->active_self(), c.players_shown[i]) << "player " << i;
    }
    EXPECT_EQ(conves->active_self(), c.conves_shown);
    EXPECT_EQ(score->active_self(), c.score_shown);
    // This also covers index_past_the_list: the label is found and given its opening text and size
    // although the score object itself stays hidden.
    if (c.timed) {
        EXPECT_EQ(a.score_Text.get(), label);
        EXPECT_EQ(label->text, "Time Left : ");
        EXPECT_EQ(label->font_size, 30);
    } else {
        EXPECT_EQ(label->text, "scene text");
    }
}

// With four aircraft the valid indices are 0 to 3, so 4 is the first one past the end and −1 lies
// just before the start. The lambda turns the case name into part of the test name, so names must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    PlaneActivator, PlaneActivatorChoice,
    ::testing::Values(ChoiceCase{"timed", 2, true, {false, false, true, false}, true, true},
                      ChoiceCase{"untimed", 0, false, {true, false, false, false}, true, false},
                      ChoiceCase{"index_past_the_list", 4, true, {false, false, false, false}, false, false},
                      ChoiceCase{"untimed_index_past_the_list", -1, false, {false, false, false, false}, false,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaneActivatorTest, TimedLevelShowsTimeLeftUntilTheFirstStepThenSixty) {
    make(true);
    EXPECT_EQ(label->text, "Time Left : ");
    // The countdown starts at 60, and this frame takes it to about 59.983, which rounds back to
    // 60. A text that cut off the fraction would read 59 here.
    frame();
    EXPECT_EQ(label->text, "Time : 60 Sec");
}

// The time is the value before the frame and the text is what the label shows after it, so the
// number to round is mission_time minus frame_seconds.
struct TimerTextCase {
    float mission_time;
    float frame_seconds;
    const char* text;
};

void PrintTo(const TimerTextCase& c, std::ostream* os) {
    *os << c.mission_time << " s left, a frame of " << c.frame_seconds << " s";
}

class PlaneActivatorTimerText : public PlaneActivatorTest, public ::testing::WithParamInterface<TimerTextCase> {};

TEST_P(PlaneActivatorTimerText, ShowsTheSecondsLeftRoundedHalvesToEven) {
    const TimerTextCase& c = GetParam();
    plane_activator& a = make(true);
    // Assigned after make() has attached the activator, so set-up has already run and cannot
    // replace the value.
    a.missionTime = c.mission_time;
    // The frame is subtracted before the text is written: 59.9 with a frame of 0.5 shows 59, from
    // 59.4.
    frame(c.frame_seconds);
    EXPECT_EQ(label->text, c.text) << "time left " << a.missionTime;
}

INSTANTIATE_TEST_SUITE_P(PlaneActivator, PlaneActivatorTimerText,
                         ::testing::Values(TimerTextCase{59.9f, 0.5f, "Time : 59 Sec"},   // 59.4
                                           TimerTextCase{60.0f, 0.5f, "Time : 60 Sec"},   // 59.5
                                           TimerTextCase{59.0f, 0.5f, "Time : 58 Sec"},   // 58.5
                                           TimerTextCase{3.0f, 0.5f, "Time : 2 Sec"},     // 2.5
                                           TimerTextCase{2.0f, 0.5f, "Time : 2 Sec"},     // 1.5
                                           TimerTextCase{1.0f, 0.5f, "Time : 0 Sec"},     // 0.5
                                           TimerTextCase{0.0f, 0.5f, "Time : 0 Sec"},     // -0.5, no minus
                                           TimerTextCase{120.0f, 0.25f, "Time : 120 Sec"}));

TEST_F(PlaneActivatorTest, RunningOutFailsTheLevelOnlyOnceBelowZero) {
    plane_activator& a = make(true);
    a.missionTime = 0.5f;
    frame(0.5f);  // 0.5 → 0: still counting
    frame(0.5f);  // 0 is not below 0 yet: → −0.5
    EXPECT_FLOAT_EQ(a.missionTime, -0.5f);
    EXPECT_FALSE(Game_Manager::isFailed);
    EXPECT_FALSE(plane_activator::is_missionTimeOver);
    EXPECT_FALSE(time_end->active_self());

    // This frame begins at −0.5, which is below zero, so it fails the level instead of subtracting
    // again. Another subtraction would have left −1.
    frame(0.5f);
    EXPECT_TRUE(Game_Manager::isFailed);
    EXPECT_TRUE(plane_activator::is_missionTimeOver);
    EXPECT_TRUE(time_end->active_self());
    EXPECT_FLOAT_EQ(a.missionTime, -0.5f);  // stops counting once over
    EXPECT_EQ(label->text, "Time : 0 Sec");
}

// Holds the address of a class-wide flag, so one test body can raise and clear a different flag
// for each parameter.
struct LevelFlag {
    const char* name;
    bool* flag;
};

void PrintTo(const LevelFlag& c, std::ostream* os) { *os << c.name; }

class PlaneActivatorRunningLevelOnly : public PlaneActivatorTest, public ::testing::WithParamInterface<LevelFlag> {};

TEST_P(PlaneActivatorRunningLevelOnly, AFinishedOrPausedLevelIsNotFailedByTheTimerButTheCheckRepeats) {
    bool& finished_or_paused = *GetParam().flag;
    plane_activator& a = make(true);
    // Already below zero, so on a running level the first frame would report the failure.
    a.missionTime = -1.0f;
    finished_or_paused = true;
    frame();
    frame();
    // Game_Manager::isFailed is not checked here, because in one of the cases it is the very flag
    // that the test has raised.
    EXPECT_FALSE(plane_activator::is_missionTimeOver);
    EXPECT_FALSE(time_end->active_self());

    // Two blocked frames have passed by now. The failure on the next one shows that they did not
    // use up the check.
    finished_or_paused = false;
    frame();
    EXPECT_TRUE(plane_activator::is_missionTimeOver);
    EXPECT_TRUE(Game_Manager::isFailed);
    EXPECT_TRUE(time_end->active_self());
}

INSTANTIATE_TEST_SUITE_P(PlaneActivator, PlaneActivatorRunningLevelOnly,
                         ::testing::Values(LevelFlag{"isComplete", &Game_Manager::isComplete},
                                           LevelFlag{"isFailed", &Game_Manager::isFailed},
                                           LevelFlag{"isPause", &Game_Manager::isPause}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaneActivatorTest, TimerStandsStillAtTimeScaleZero) {
    plane_activator& a = make(true);
    world.set_time_scale(0.0f);
    for (int i = 0; i < 30; ++i) frame();
    // Compared exactly, since thirty frames at scale zero must subtract nothing at all, not even a
    // rounding error.
    EXPECT_EQ(a.missionTime, 60.0f);
    world.set_time_scale(1.0f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(a.missionTime, 59.5f);
}

TEST_F(PlaneActivatorTest, FuelStopHoldsTheTimerAndItsFailure) {
    plane_activator& a = make(true);
    Game_Manager::end_fuel_once = true;
    a.missionTime = -1.0f;
    frame();
    // The text is still the one from set-up, so the held timer does not even refresh its label,
    // let alone test for the failure.
    EXPECT_EQ(label->text, "Time Left : ");
    EXPECT_FALSE(Game_Manager::isFailed);
    EXPECT_FALSE(plane_activator::is_missionTimeOver);

    Game_Manager::end_fuel_once = false;
    // The time is still −1, so the failure comes on the first frame after the hold is released.
    frame();
    EXPECT_TRUE(Game_Manager::isFailed);
}

TEST_F(PlaneActivatorTest, UntimedLevelNeverRunsOut) {
    plane_activator& a = make(false);
    // The same value fails a timed level on its next frame, so the untimed flag is what prevents
    // it here.
    a.missionTime = -1.0f;
    frame();
    EXPECT_FALSE(Game_Manager::isFailed);
    EXPECT_FALSE(plane_activator::is_missionTimeOver);
    EXPECT_FALSE(time_end->active_self());
}

TEST_F(PlaneActivatorTest, HoldControlSetsAndClearsTheHoldFlagByName) {
    plane_activator& a = make(false);
    const av::ClassInfo& info = a.class_info();
    // Asserted rather than expected, because the calls below dereference the results and a missing
    // binding would crash the test.
    ASSERT_NE(info.find_method("pressed"), nullptr);
    ASSERT_NE(info.find_method("notpressed"), nullptr);
    // The empty array is the argument list. The outcome is read through the class-wide instance,
    // which set-up pointed at this same activator.
    info.find_method("pressed")->call(a, av::Json::array());
    EXPECT_TRUE(plane_activator::instance->buttonHold);
    info.find_method("notpressed")->call(a, av::Json::array());
    EXPECT_FALSE(plane_activator::instance->buttonHold);
}

TEST_F(PlaneActivatorTest, GearAndCameraButtonsMessageOnlyTheChosenAircraftAndEverythingBelowIt) {
    Store_Manager::plane_number = 1;
    plane_activator& a = make(false);
    players[0]->set_active(true);  // another aircraft that happens to be shown gets nothing

    // One gear call against two camera calls, so the counts would expose the two messages being
    // swapped. The equal counts on the nose gear show that the child received each message once.
    a.class_info().find_method("landing_DownGear")->call(a, av::Json::array());
    a.class_info().find_method("switch_camera")->call(a, av::Json::array());
    a.class_info().find_method("switch_camera")->call(a, av::Json::array());

    EXPECT_EQ(receivers[1]->gear, 1);
    EXPECT_EQ(receivers[1]->camera, 2);
    EXPECT_EQ(nose_gear->gear, 1);
    EXPECT_EQ(nose_gear->camera, 2);
    EXPECT_EQ(receivers[0]->gear + receivers[0]->camera, 0);
}

TEST_F(PlaneActivatorTest, GearAndCameraButtonsDoNothingWithoutAChosenAircraft) {
    Store_Manager::plane_number = 7;
    plane_activator& a = make(false);
    // All the aircraft are made active, so the zero counts cannot be put down to hidden receivers.
    // Index 7 lies past the four entries, and both calls must do nothing with it.
    for (av::SceneObject* p : players) p->set_active(true);
    a.landing_DownGear();
    a.switch_camera();
    for (const GearCameraReceiver* r : receivers) EXPECT_EQ(r->gear + r->camera, 0);
}

}  // namespace
