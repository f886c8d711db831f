/*
 * Plays a JSON document of setup and steps against a runtime and counts which expectations hold.
 * The calls have an order: make_prefs supplies the store the runtime is built with, start prepares
 * the world and loads the first scene, run_steps plays the steps, and finish gives the exit code.
 * Steps that take time do so through frame(), which keeps the world, the hooks and the scenario's
 * clock together. A fault in the document throws and ends the run, while a failed expectation is
 * only counted and the next step still runs.
 */
#include "app/scenario/scenario.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>

#include "app/runtime.h"
#include "game/aircraft/HeliController.h"
#include "game/level_play/Game_Manager.h"
#include "platform/ads/simulated_ad_networks.h"
#include "platform/core/registry.h"
#include "platform/device/clock.h"
#include "platform/log/log.h"
#include "platform/net/http.h"
#include "platform/prefs/prefs_file.h"
#include "platform/ui/button.h"

namespace av::app {
namespace {

using Json = nlohmann::json;

// The fixed local date-time a scenario starts at unless it says otherwise.
constexpr const char* kDefaultClock = "2026-01-15 12:00:00";

// Rejects keys outside the allowed set, so a misspelt optional key is an error instead of silently
// falling back to its default. An empty object passes; required keys are the caller's concern.
void check_keys(const Json& j, const std::set<std::string>& allowed, const std::string& where) {
    if (!j.is_object()) throw ScenarioError(where + " must be a JSON object");
    for (const auto& [key, value] : j.items()) {
        if (!allowed.contains(key)) throw ScenarioError(where + ": unknown key \"" + key + "\"");
    }
}

void seed_prefs(Prefs& prefs, const Json& values) {
    if (!values.is_object()) throw ScenarioError("\"prefs\" must be an object of KEY: int or text");
    for (const auto& [key, value] : values.items()) {
        // JSON true and 1.5 are not integers to this test, so both end in the error below rather
        // than being converted.
        if (value.is_number_integer()) {
            prefs.set_int(key, value.get<int>());
        } else if (value.is_string()) {
            prefs.set_string(key, value.get<std::string>());
        } else {
            throw ScenarioError("\"prefs\": \"" + key + "\" must be an integer or a text");
        }
    }
}

TouchPhase phase_of(const std::string& p) {
    if (p == "began") return TouchPhase::Began;
    if (p == "moved") return TouchPhase::Moved;
    if (p == "stationary") return TouchPhase::Stationary;
    if (p == "ended") return TouchPhase::Ended;
    if (p == "canceled") return TouchPhase::Canceled;
    throw ScenarioError("unknown touch phase \"" + p + "\"");
}

}  // namespace

Json read_scenario_file(const std::string& path) {
    std::ifstream in(path);
    // The message leaves out the path because guard_scenario puts it in front.
    if (!in) throw ScenarioError("cannot open the file");
    try {
        return Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw ScenarioError(std::string("not valid JSON: ") + e.what());
    }
}

// The body's own return value passes through unchanged, so 0 and 1 keep their meaning and 2 is
// added for faults. Exceptions of other kinds are not caught and reach the caller.
int guard_scenario(const std::string& path, std::ostream& out, const std::function<int()>& body) {
    try {
        return body();
    } catch (const ScenarioError& e) {
        out << "scenario " << path << ": " << e.what() << '\n';
    } catch (const nlohmann::json::exception& e) {
        out << "scenario " << path << ": a step has a value of the wrong type: " << e.what() << '\n';
    }
    return 2;
}

Scenario::Scenario(const Json& doc, std::ostream& out, bool progress) : doc_(doc), out_(out), progress_(progress) {
    // Checked at construction, before make_prefs can open or write a store, so an unknown
    // top-level key leaves the preferences untouched.
    check_keys(doc_, {"prefs", "scene", "frame_time", "screen", "clock", "http", "steps"}, "the file");
}

Scenario::~Scenario() = default;

// Reads only the document, so it works before start, when no runtime exists yet. Keys the document
// does not name are not written here, so a store opened from a file is added to rather than reset.
std::unique_ptr<Prefs> Scenario::make_prefs(const std::optional<std::string>& prefs_path) const {
    std::unique_ptr<Prefs> prefs = prefs_path ? open_prefs_file(*prefs_path) : std::make_unique<Prefs>();
    if (doc_.contains("prefs")) seed_prefs(*prefs, doc_["prefs"]);
    return prefs;
}

void Scenario::start(Runtime& runtime) {
    runtime_ = &runtime;
    World& world = runtime.world();
    // Has to come before the scene loads, so that the scene's own start-up already finds the
    // scenario's screen, clock, HTTP replies and ads.
    configure(world);
    paths_ = std::make_unique<Paths>(world, runtime.scenes());
    // Taken before the scene loads: log_contains can then find lines logged during loading, but
    // none from before this point.
    log_start_ = log().lines().size();

    // Without "scene" the build index 0 is used. An index is passed on as text, so 3 becomes "3".
    const Json scene = doc_.value("scene", Json(0));
    std::string first;
    if (scene.is_number_integer()) {
        first = std::to_string(scene.get<int>());
    } else if (scene.is_string()) {
        first = scene.get<std::string>();
    } else {
        throw ScenarioError("\"scene\" must be a scene name or a build index");
    }
    if (const std::string e = runtime.load_first_scene(first); !e.empty()) {
        throw ScenarioError("the first scene does not load: " + e);
    }
}

void Scenario::run_steps() {
    const Json steps = doc_.value("steps", Json::array());
    if (!steps.is_array()) throw ScenarioError("\"steps\" must be an array");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Steps are numbered from 1, both in the error prefix below and in the lines report
        // prints.
        step_number_ = i + 1;
        try {
            run_step(steps[i]);
        } catch (const ScenarioError& e) {
            throw ScenarioError("step " + std::to_string(step_number_) + ": " + e.what());
        } catch (const nlohmann::json::exception& e) {
            throw ScenarioError("step " + std::to_string(step_number_) + ": a value of the wrong type: " + e.what());
        }
    }
}

// The flight line appears only with progress, because elapsed_ is advanced only by print_progress.
// The cast drops the fraction, so 12.9 s prints as 12. Completion is tested first and wins if both
// flags are set.
int Scenario::finish() {
    if (progress_) {
        const char* outcome = Game_Manager::isComplete ? "mission complete"
                              : Game_Manager::isFailed ? "mission failed"
                                                       : "still flying";
        out_ << "flight: " << outcome << " after " << static_cast<int>(elapsed_) << " s, "
             << Game_Manager::sprite_obj_count << " checkpoints\n";
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return failed_ == 0 ? 0 : 1;
}

void Scenario::configure(World& world) {
    frame_time_ = doc_.value("frame_time", 1.0 / 60.0);
    // Zero must be refused because durations are divided by the frame time to get frame counts.
    // The upper bound of 1 keeps the clock carry in frame() below 2.
    if (!(frame_time_ > 0.0 && frame_time_ <= 1.0)) throw ScenarioError("\"frame_time\" must be above 0 and at most 1");
    if (doc_.contains("screen")) {
        const Json& s = doc_["screen"];
        // The tests run left to right, so the size and the types are known before an element is
        // read as an int.
        if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
            s[0].get<int>() <= 0 || s[1].get<int>() <= 0) {
            throw ScenarioError("\"screen\" must be [width, height] in pixels");
        }
        world.screen() = {s[0].get<int>(), s[1].get<int>()};
    }
    const std::string clock = doc_.value("clock", std::string(kDefaultClock));
    const auto start = parse_date_time(clock);
    if (!start) throw ScenarioError("\"clock\" must be \"YYYY-MM-DD HH:MM:SS\", got \"" + clock + "\"");
    world.clock().set_override(*start);

    // The canned client is installed even when the document has no "http", replacing whatever
    // client the world had.
    auto http = std::make_unique<CannedHttpClient>();
    if (doc_.contains("http")) {
        const Json& h = doc_["http"];
        if (!h.is_object()) throw ScenarioError("\"http\" must be an object of URL: reply");
        for (const auto& [url, reply] : h.items()) {
            check_keys(reply, {"status", "body", "fail"}, "\"http\": \"" + url + "\"");
            CannedHttpClient::Reply r;
            // Each key is optional: an empty reply object means status 200 with an empty body.
            r.fail = reply.value("fail", false);
            r.status = reply.value("status", 200);
            r.body = reply.value("body", std::string());
            http->add(url, r);
        }
    }
    world.set_http(std::move(http));

    auto ads = std::make_unique<SimulatedAdNetworks>();
    // The pointer is taken before the move, which leaves the local one null. The world owns the
    // networks, so ads_ is good only while the world keeps them.
    ads_ = ads.get();
    world.set_ads(std::move(ads));
}

// The scenario's clock runs with the frames (whole seconds), as a device's would.
void Scenario::frame() {
    World& world = runtime_->world();
    // Both hooks get the same number, since the counter goes up only after the second one. The
    // screenshot code relies on this to switch drawing on before a frame and read its pixels after
    // it.
    if (hooks_.before) hooks_.before(frames_run_);
    world.step(static_cast<float>(frame_time_));
    if (hooks_.after) hooks_.after(frames_run_);
    ++frames_run_;
    clock_carry_ += frame_time_;
    if (progress_) print_progress(world);
    // Only whole seconds are passed on and the rest is carried. With a frame time of 0.4 the carry
    // goes 0.4, 0.8, 1.2; the clock then moves by 1 and about 0.2 stays for later frames.
    if (clock_carry_ >= 1.0) {
        const double whole = std::floor(clock_carry_);
        world.clock().advance(std::chrono::seconds(static_cast<long long>(whole)));
        clock_carry_ -= whole;
    }
}

void Scenario::frames_for(double seconds) {
    // Rounds to the nearest frame: at 1/60 s, 0.5 s is 30 frames, while 0.005 s is 0.3 of a frame
    // and runs none.
    const long n = std::lround(seconds / frame_time_);
    for (long i = 0; i < n; ++i) frame();
}

// Passes are counted silently; only a failure prints a line.
void Scenario::report(bool ok, const std::string& path, const Json& expected, const Json& actual) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << "step " << step_number_ << ": " << path << ": expected " << expected.dump() << ", got " << actual.dump()
         << '\n';
}

// Polls without counting, so until can ask after each frame and report just once. It stops at the
// first mismatch, and an empty object holds at once.
bool Scenario::all_hold(const Json& conditions) {
    for (const auto& [path, expected] : conditions.items()) {
        if (!matches(expected, paths_->get(path))) return false;
    }
    return true;
}

// Looks the button up afresh for each step, because frames run in between may have changed the
// scene.
Button& Scenario::button_at(const std::string& path) {
    SceneObject& o = paths_->object_at(path);
    Button* b = o.get_component<Button>();
    if (!b) throw ScenarioError("object \"" + o.name() + "\" has no Button");
    return *b;
}

void Scenario::run_step(const Json& step) {
    if (!step.is_object() || step.empty()) throw ScenarioError("a step must be a non-empty object");
    World& world = runtime_->world();
    // Used only in the message for an unknown step. JSON objects are kept sorted by key here, so
    // this is the alphabetically first key, not the first one written.
    const std::string verb = step.begin().key();
    // The first branch whose key is present takes the step, and its check_keys then rejects other
    // verbs. A step with both "wait" and "frames" is therefore an error, not two actions.
    if (step.contains("wait")) {
        check_keys(step, {"wait"}, "wait");
        if (!step["wait"].is_number() || step["wait"].get<double>() < 0) throw ScenarioError("wait takes seconds");
        frames_for(step["wait"].get<double>());
    } else if (step.contains("frames")) {
        check_keys(step, {"frames"}, "frames");
        if (!step["frames"].is_number_integer() || step["frames"].get<long>() < 0) throw ScenarioError("frames takes a count");
        for (long i = 0; i < step["frames"].get<long>(); ++i) frame();
    } else if (step.contains("until")) {
        check_keys(step, {"until", "within"}, "until");
        const Json& conditions = step["until"];
        if (!conditions.is_object()) throw ScenarioError("until takes {PATH: value}");
        const double within = step.value("within", 10.0);
        const long limit = std::lround(within / frame_time_);
        // Tested before any frame runs, so conditions that already hold cost no time. With the
        // default 10 s at 1/60 s per frame, the limit is 600 frames.
        bool held = all_hold(conditions);
        for (long i = 0; i < limit && !held; ++i) {
            frame();
            held = all_hold(conditions);
        }
        // Each condition is reported on its own, so two conditions of which one holds add one pass
        // and one failure. No frame runs after the last poll, so the values are from the same
        // moment.
        for (const auto& [path, expected] : conditions.items()) {
            const Json actual = paths_->get(path);
            report(matches(expected, actual), path + " (within " + Json(within).dump() + " s)", expected, actual);
        }
    } else if (step.contains("call")) {
        check_keys(step, {"call", "args"}, "call");
        call(step["call"], step.value("args", Json::array()));
    } else if (step.contains("set")) {
        check_keys(step, {"set"}, "set");
        if (!step["set"].is_object()) throw ScenarioError("set takes {PATH: value}");
        // Runs no frame, so a following expect reads the state before the world has reacted. Pairs
        // are applied in sorted key order; use separate steps where the order matters.
        for (const auto& [path, value] : step["set"].items()) paths_->set(path, value);
    } else if (step.contains("expect")) {
        check_keys(step, {"expect"}, "expect");
        if (!step["expect"].is_object()) throw ScenarioError("expect takes {PATH: value}");
        // No frame runs here either, and a mismatch does not stop the remaining pairs from being
        // checked.
        for (const auto& [path, expected] : step["expect"].items()) {
            const Json actual = paths_->get(path);
            report(matches(expected, actual), path, expected, actual);
        }
    } else if (step.contains("touch")) {
        check_keys(step, {"touch"}, "touch");
        std::vector<Touch> touches;
        // A touch step lasts exactly one frame, so a drag needs one step per position. Left-out
        // keys mean finger 0, position 0, 0 and the phase "began".
        for (const Json& t : step["touch"]) {
            check_keys(t, {"id", "phase", "x", "y"}, "touch");
            touches.push_back({t.value("id", 0), {t.value("x", 0.0f), t.value("y", 0.0f)},
                               phase_of(t.value("phase", std::string("began")))});
        }
        // The touches reach the UI too (sliders, buttons), as the window's do.
        ui_pointer_.route(world, touches);
        // Comes after the routing above because the move gives the list away.
        world.input().set_touches(std::move(touches));
        frame();
        world.input().clear_frame_events();
    } else if (step.contains("back")) {
        check_keys(step, {"back"}, "back");
        world.input().set_back_pressed(step["back"].get<bool>());
        frame();
        world.input().clear_frame_events();
    } else if (step.contains("press")) {
        check_keys(step, {"press"}, "press");
        Button& b = button_at(step["press"].get<std::string>());
        // The whole press happens before the frame and goes straight to the button, not through
        // touch routing. The button is not used after frame(), which may remove it. For a hold,
        // use pointer_down and pointer_up with waiting steps between them.
        b.pointer_down();
        b.pointer_up();
        b.click();
        frame();
    } else if (step.contains("pointer_down")) {
        check_keys(step, {"pointer_down"}, "pointer_down");
        button_at(step["pointer_down"].get<std::string>()).pointer_down();
        frame();
    } else if (step.contains("pointer_up")) {
        check_keys(step, {"pointer_up"}, "pointer_up");
        button_at(step["pointer_up"].get<std::string>()).pointer_up();
        frame();
    } else if (step.contains("fly")) {
        check_keys(step, {"fly", "radius", "within", "for"}, "fly");
        if (step.contains("for")) {
            // The negative radius makes this a timed flight with no expectation; "radius" and
            // "within" are not read in this case.
            fly(step["fly"], -1.0, step["for"].get<double>());
        } else {
            fly(step["fly"], step.value("radius", 15.0), step.value("within", 60.0));
        }
    } else if (step.contains("advance_clock")) {
        check_keys(step, {"advance_clock"}, "advance_clock");
        if (!step["advance_clock"].is_number()) throw ScenarioError("advance_clock takes seconds");
        // Moves only the clock, with no frame run, and rounds to whole seconds: 1.4 becomes 1.
        world.clock().advance(std::chrono::seconds(std::llround(step["advance_clock"].get<double>())));
    } else if (step.contains("log_contains")) {
        check_keys(step, {"log_contains"}, "log_contains");
        const std::string text = step["log_contains"].get<std::string>();
        const bool found = log().contains(text, log_start_);
        report(found, "log", text, found ? Json(text) : Json("no such line"));
    } else if (step.contains("ads")) {
        check_keys(step, {"ads"}, "ads");
        std::vector<AdScriptCheck> checks;
        // A returned text means the script itself is faulty and ends the run; the checks it
        // collected count as ordinary expectations.
        if (const std::string e = ads_->run_script(step["ads"], checks); !e.empty()) throw ScenarioError("ads: " + e);
        for (const AdScriptCheck& c : checks) report(c.ok, "ads " + c.what, c.expected, c.actual);
    } else {
        throw ScenarioError("unknown step \"" + verb + "\"");
    }
}

void Scenario::print_progress(World& world) {
    elapsed_ += frame_time_;
    // Sums of 1/60 can end up a hair below 2.0; without the small margin the line would come a
    // frame late.
    if (elapsed_ + 1e-9 < next_progress_) return;
    // Moved on before the aircraft check, so lines stay on the 2, 4, 6 s schedule even if no
    // aircraft was there at an earlier mark.
    next_progress_ += 2.0;
    const HeliController* aircraft = world.find_component<HeliController>();
    if (!aircraft) return;
    char line[160];
    std::snprintf(line, sizeof line, "flight: t %6.1f s  height %6.1f  speed %4.2f  checkpoints %d%s%s", elapsed_,
                  aircraft->transform().position().y, aircraft->speed, Game_Manager::sprite_obj_count,
                  Game_Manager::isComplete ? "  MISSION COMPLETE" : "", Game_Manager::isFailed ? "  MISSION FAILED" : "");
    out_ << line << '\n';
}

// Flies the live aircraft towards a point with the stick, frame by frame:
// until it is within `radius` (an expectation), or, with a negative radius,
// for `within` seconds whatever happens.
void Scenario::fly(const Json& to, double radius, double within) {
    glm::vec3 target;
    if (const std::string e = FieldCodec<glm::vec3>::from_json(to, target, RefResolver{}); !e.empty()) {
        throw ScenarioError("fly takes [x, y, z]: " + e);
    }
    World& world = runtime_->world();
    // At 1/60 s per frame, 60 s allows 3600 frames. A limit of 0 flies none, so the expectation
    // fails even if the aircraft is already at the target.
    const long limit = std::lround(within / frame_time_);
    bool reached = false;
    // The pilot lets go once the flight is over (crashed, failed or landed).
    for (long i = 0; i < limit && !reached && !Game_Manager::isFailed && !Game_Manager::isComplete; ++i) {
        // Without an aircraft or stick there is no touch, but the frame still runs, so the flight
        // can begin once they appear.
        if (const auto touch = pilot_.steer(world, target)) world.input().set_touches({*touch});
        frame();
        world.input().clear_frame_events();
        const auto d = StickPilot::distance_to(world, target);
        // A distance is never negative, so a negative radius is never reached and the flight uses
        // its full time.
        reached = d && *d <= radius;
    }
    // Lifts the finger so that the next fly begins a new touch instead of continuing this one.
    pilot_.release();
    if (radius < 0.0) return;
    // Measured again only for the message; the verdict is the one from the loop.
    const auto d = StickPilot::distance_to(world, target);
    report(reached, "fly to " + to.dump() + " (within " + Json(within).dump() + " s)",
           "distance <= " + Json(radius).dump(), d ? Json(*d) : Json("no aircraft"));
}

void Scenario::call(const Json& what, const Json& args) {
    if (!what.is_string()) throw ScenarioError("call takes \"Class.operation\"");
    const std::string text = what.get<std::string>();
    // Splits at the first dot: "A.b.c" is class "A" and operation "b.c".
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) throw ScenarioError("call takes \"Class.operation\", got \"" + text + "\"");
    const ClassInfo* info = ClassRegistry::instance().find(text.substr(0, dot));
    if (!info) throw ScenarioError("unknown class \"" + text.substr(0, dot) + "\"");
    const MethodInfo* m = info->find_method(text.substr(dot + 1));
    if (!m) throw ScenarioError("class " + info->name + " has no operation \"" + text.substr(dot + 1) + "\"");
    Component* c = runtime_->world().find_live(*info);
    if (!c) throw ScenarioError("no live " + info->name + " to call " + text + " on");
    if (!args.is_array()) throw ScenarioError("args must be an array");
    // An operation reports a failure as text, and an empty text means success. A failure ends the
    // run instead of counting as a failed expectation.
    if (const std::string e = m->call(*c, args); !e.empty()) throw ScenarioError(text + ": " + e);
}

}  // namespace av::app
