/*
 * Plays a JSON document against a running world and counts which expectations hold. Construction
 * checks the top-level keys, and start sets up the world's screen, clock, HTTP replies and ads
 * before it loads the first scene. Steps then run in array order through a table of verbs, and
 * finish turns the tallies into an exit status. Start must come before the steps, since they use
 * the runtime, paths and ads pointers it stores. Every verb that lets time pass does so through
 * frame, which keeps hooks, clock and progress in line. Faults of the document travel as
 * ScenarioError, while failed expectations are only counted.
 */
#include "app/scenario/scenario.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "app/runtime.h"
#include "game/aircraft/HeliController.h"
#include "game/level_play/Game_Manager.h"
#include "platform/ads/simulated_ad_networks.h"
#include "platform/core/registry.h"
#include "platform/device/clock.h"
#include "platform/log/log.h"
#include "platform/log/printable.h"
#include "platform/net/http.h"
#include "platform/prefs/prefs_file.h"
#include "platform/scenes/json_text.h"
#include "platform/ui/button.h"

namespace av::app {
namespace {

using Json = nlohmann::json;

// The fixed local date-time a scenario starts at unless it says otherwise.
constexpr const char* kDefaultClock = "2026-01-15 12:00:00";

// Throws on the first key outside the allowed set, so a misspelled optional key stops the run
// instead of silently leaving its default in force.
void check_keys(const Json& j, const std::set<std::string>& allowed, const std::string& where) {
    if (!j.is_object()) throw ScenarioError(where + " must be a JSON object");
    for (const auto& [key, value] : j.items()) {
        if (!allowed.contains(key)) throw ScenarioError(where + ": unknown key \"" + key + "\"");
    }
}

// Numbers from the file are checked against what they become: none wraps,
// none converts out of range, and no step runs without end.
constexpr double kLongestStep = 24.0 * 3600.0;  // seconds of frame time one step may ask for
// At the default 1/60 s a full-day step is 5,184,000 frames and stays under this cap. It starts to
// bite on such a step once the frame time drops below 0.00864 s.
constexpr double kMostFrames = 10'000'000.0;    // frames one step may run
constexpr double kLongestClockJump = 1e9;       // seconds the clock may be moved at once (about 31 years)
constexpr int kLargestScreenSide = 1'000'000;   // pixels

// The value as an int, or none when it is not an integer that fits one.
std::optional<int> int_of(const Json& value) {
    int out = 0;
    // The codec answers with an error text, empty on success. The text is dropped here because
    // each caller words its own message around the key at fault.
    if (!FieldCodec<int>::from_json(value, out, RefResolver{}).empty()) return std::nullopt;
    return out;
}

// Seconds of frame time from 0 to kLongestStep; `what` is the step's wording.
double seconds_of(const Json& value, const std::string& what) {
    // The type test comes first because get<double> throws on a non-number. The range is written
    // as a negated "inside" test, so a NaN would be refused as well.
    if (!value.is_number() || !(value.get<double>() >= 0.0 && value.get<double>() <= kLongestStep)) {
        throw ScenarioError(what + " takes seconds from 0 to " + std::to_string(static_cast<int>(kLongestStep)) +
                            ", got " + excerpt(value.dump(), 40));
    }
    return value.get<double>();
}

float float_of(const Json& value, const std::string& what) {
    float out = 0.0f;
    // The finite test stands apart from the codec's answer: a value that comes out as infinity or
    // NaN is refused even when the codec reports no error.
    if (const std::string e = FieldCodec<float>::from_json(value, out, RefResolver{}); !e.empty() || !std::isfinite(out)) {
        throw ScenarioError(what + " takes a finite number, got " + excerpt(value.dump(), 40));
    }
    return out;
}

void seed_prefs(Prefs& prefs, const Json& values) {
    if (!values.is_object()) throw ScenarioError("\"prefs\" must be an object of KEY: int or text");
    for (const auto& [key, value] : values.items()) {
        // The JSON type picks the kind of preference. 3 is stored as an int and "3" as text, while
        // 3.0, true and null are refused because none of them is a JSON integer or string.
        if (value.is_number_integer()) {
            const std::optional<int> number = int_of(value);
            if (!number) {
                throw ScenarioError("\"prefs\": \"" + key + "\": " + value.dump() + " is outside the 32-bit range");
            }
            prefs.set_int(key, *number);
        } else if (value.is_string()) {
            prefs.set_string(key, value.get<std::string>());
        } else {
            throw ScenarioError("\"prefs\": \"" + key + "\" must be an integer or a text");
        }
    }
}

// An error quotes the file: a short excerpt, with its control characters escaped.
std::string one_line(const std::string& message) { return excerpt(escape_controls(message), 400); }

// Matches the exact lower-case spelling; "Began" is an error, not a synonym.
TouchPhase phase_of(const std::string& p) {
    if (p == "began") return TouchPhase::Began;
    if (p == "moved") return TouchPhase::Moved;
    if (p == "stationary") return TouchPhase::Stationary;
    if (p == "ended") return TouchPhase::Ended;
    if (p == "canceled") return TouchPhase::Canceled;
    throw ScenarioError("unknown touch phase \"" + p + "\"");
}

}  // namespace

// Reading and parsing both report through the same error text, which becomes a ScenarioError, so
// run this inside guard_scenario's body to have it printed.
Json read_scenario_file(const std::string& path) {
    std::string error;
    const std::optional<std::string> text = read_regular_file(path, kMaxJsonFileBytes, error);
    if (!text) throw ScenarioError(error);
    std::optional<Json> doc = parse_json_text(*text, error);
    if (!doc) throw ScenarioError(error);
    // The move hands over the parsed tree; returning *doc alone would copy the whole document,
    // since it sits inside an optional.
    return std::move(*doc);
}

// Returns the body's own status, or 2 for a faulty document. Scenario::finish uses 0 and 1, so a
// caller can tell a broken scenario from a failed expectation. Exceptions of other types pass
// through.
int guard_scenario(const std::string& path, std::ostream& out, const std::function<int()>& body) {
    try {
        return body();
    } catch (const ScenarioError& e) {
        out << "scenario " << path << ": " << one_line(e.what()) << '\n';
    } catch (const nlohmann::json::exception& e) {
        out << "scenario " << path << ": a step has a value of the wrong type: " << one_line(e.what()) << '\n';
    }
    return 2;
}

// Only the names of the top-level keys are checked here. Their values are checked where they are
// used, in make_prefs, start, configure and run_steps.
Scenario::Scenario(const Json& doc, std::ostream& out, bool progress) : doc_(doc), out_(out), progress_(progress) {
    check_keys(doc_, {"prefs", "scene", "frame_time", "screen", "clock", "http", "steps"}, "the file");
}

Scenario::~Scenario() = default;

std::unique_ptr<Prefs> Scenario::make_prefs(const std::optional<std::string>& prefs_path) const {
    std::unique_ptr<Prefs> prefs = prefs_path ? open_prefs_file(*prefs_path) : std::make_unique<Prefs>();
    // The document's values are written after the file is opened, so for a key present in both the
    // scenario's value is the later one. The contains test is required: operator[] on a const json
    // has undefined behaviour for a missing key.
    if (doc_.contains("prefs")) seed_prefs(*prefs, doc_["prefs"]);
    return prefs;
}

void Scenario::start(Runtime& runtime) {
    runtime_ = &runtime;
    World& world = runtime.world();
    // Must precede load_first_scene, so that the scene comes up with the scenario's screen, clock,
    // HTTP client and ad networks already in place.
    configure(world);
    paths_ = std::make_unique<Paths>(world, runtime.scenes());
    // Marks where log_contains begins to search. Taken before the first scene loads, it lets steps
    // find lines logged during loading but none from before this point.
    log_start_ = log().lines().size();

    const Json scene = doc_.value("scene", Json(0));
    std::string first;
    if (scene.is_number_integer()) {
        // An index is range-checked, then passed on as text because load_first_scene takes a
        // string: 3 becomes "3". A missing "scene" means index 0. A negative index fits an int, so
        // judging it is left to the loader.
        const std::optional<int> index = int_of(scene);
        if (!index) throw ScenarioError("\"scene\": no scene with build index " + scene.dump());
        first = std::to_string(*index);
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
    // Static so that the reference below can bind to it when the document has no "steps"; either
    // way nothing is copied.
    static const Json no_steps = Json::array();
    const Json& steps = doc_.contains("steps") ? doc_["steps"] : no_steps;
    if (!steps.is_array()) throw ScenarioError("\"steps\" must be an array");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Counted from 1 and set before the step runs, because report and the error messages below
        // both quote it.
        step_number_ = i + 1;
        try {
            run_step(steps[i]);
        } catch (const ScenarioError& e) {
            throw ScenarioError("step " + std::to_string(step_number_) + ": " + e.what());
        } catch (const nlohmann::json::exception& e) {
            // Rethrown as a ScenarioError so that the step number goes with it. A fault ends the
            // run at this step, unlike a failed expectation, after which the next steps still run.
            throw ScenarioError("step " + std::to_string(step_number_) + ": a value of the wrong type: " + e.what());
        }
    }
}

// Returns 0 when nothing failed, which includes a scenario without any checks, and 1 otherwise.
// The flight line needs progress_, as elapsed_ grows only in print_progress.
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
    // A frame time of 0 would make frame_count divide by zero. The upper bound of 1 also means
    // that frame never has to move the clock by more than one second at a time.
    if (!(frame_time_ > 0.0 && frame_time_ <= 1.0)) throw ScenarioError("\"frame_time\" must be above 0 and at most 1");
    if (doc_.contains("screen")) {
        const Json& s = doc_["screen"];
        auto side = [&](std::size_t i) {
            // The shape is tested before s[i] is read, so a non-array or an array of the wrong
            // length gives the same error as a bad number.
            const std::optional<int> pixels = s.is_array() && s.size() == 2 ? int_of(s[i]) : std::nullopt;
            if (!pixels || *pixels <= 0 || *pixels > kLargestScreenSide) {
                throw ScenarioError("\"screen\" must be [width, height] in pixels, each from 1 to " +
                                    std::to_string(kLargestScreenSide));
            }
            return *pixels;
        };
        world.screen() = {side(0), side(1)};
    }
    // Applied after the document's own "screen", so the override wins, yet a malformed "screen" is
    // still reported.
    if (screen_override_) world.screen() = *screen_override_;
    const std::string clock = doc_.value("clock", std::string(kDefaultClock));
    const auto start = parse_date_time(clock);
    if (!start) throw ScenarioError("\"clock\" must be \"YYYY-MM-DD HH:MM:SS\", got \"" + clock + "\"");
    world.clock().set_override(*start);

    // Installed even when the document has no "http" key, so the world's client is replaced in
    // every scenario.
    auto http = std::make_unique<CannedHttpClient>();
    if (doc_.contains("http")) {
        const Json& h = doc_["http"];
        if (!h.is_object()) throw ScenarioError("\"http\" must be an object of URL: reply");
        for (const auto& [url, reply] : h.items()) {
            check_keys(reply, {"status", "body", "fail"}, "\"http\": \"" + url + "\"");
            // Each reply may leave out any part: {"body": "ok"} becomes status 200 with that body
            // and no failure, and {} becomes status 200 with an empty body.
            CannedHttpClient::Reply r;
            r.fail = reply.value("fail", false);
            const std::optional<int> status = int_of(reply.value("status", Json(200)));
            if (!status) throw ScenarioError("\"http\": \"" + url + "\": \"status\" must be an integer");
            r.status = *status;
            r.body = reply.value("body", std::string());
            http->add(url, r);
        }
    }
    world.set_http(std::move(http));

    auto ads = std::make_unique<SimulatedAdNetworks>();
    // The plain pointer must be taken before the move, which leaves the local one null. The world
    // owns the networks; ads_ only borrows them for the "ads" step, so it holds good only while
    // the world keeps this object.
    ads_ = ads.get();
    world.set_ads(std::move(ads));
}

// The scenario's clock runs with the frames (whole seconds), as a device's would.
void Scenario::frame() {
    World& world = runtime_->world();
    // Both hooks get the same frame number, because the counter goes up only after the second one.
    if (hooks_.before) hooks_.before(frames_run_);
    world.step(static_cast<float>(frame_time_));
    if (hooks_.after) hooks_.after(frames_run_);
    ++frames_run_;
    clock_carry_ += frame_time_;
    if (progress_) print_progress(world);
    // The clock takes whole seconds, so the fraction is carried over. With a frame time of 0.4 and
    // a carry of 0, three frames give 0.4, 0.8 and 1.2; the third moves the clock by 1 s and
    // leaves about 0.2.
    if (clock_carry_ >= 1.0) {
        const double whole = std::floor(clock_carry_);
        world.clock().advance(std::chrono::seconds(static_cast<long long>(whole)));
        clock_carry_ -= whole;
    }
}

long Scenario::frame_count(double seconds) const {
    // Rounds to the nearest frame, which also absorbs floating-point error. At 1/60 s, 0.5 s is 30
    // frames, 0.01 s (0.6 of a frame) is 1, and 0.005 s (0.3) is 0, so a very short wait may run
    // none.
    const double frames = std::round(seconds / frame_time_);
    // Checked before the cast, because converting a double too large for a long is undefined.
    if (!(frames <= kMostFrames)) {
        throw ScenarioError(Json(seconds).dump() + " s at a frame time of " + Json(frame_time_).dump() +
                            " s is more than " + std::to_string(static_cast<long>(kMostFrames)) + " frames");
    }
    return static_cast<long>(frames);
}

void Scenario::frames_for(double seconds) {
    // The count is settled before the first frame, so a step that is too long throws without
    // having run part of itself.
    const long n = frame_count(seconds);
    for (long i = 0; i < n; ++i) frame();
}

// Counts one expectation. A pass prints nothing; a failure prints one line and does not throw, so
// a single run can show several failures.
void Scenario::report(bool ok, const std::string& path, const Json& expected, const Json& actual) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << "step " << step_number_ << ": " << one_line(path) << ": expected " << one_line(expected.dump()) << ", got "
         << one_line(actual.dump()) << '\n';
}

// A silent test for polling: it stops at the first mismatch and leaves the tallies alone. An empty
// object holds at once.
bool Scenario::all_hold(const Json& conditions) {
    for (const auto& [path, expected] : conditions.items()) {
        if (!matches(expected, paths_->get(path))) return false;
    }
    return true;
}

// The Button must sit on the named object itself, as get_component is asked of that object alone.
// The reference is not owned, so use it within the step rather than keep it over frames.
Button& Scenario::button_at(const std::string& path) {
    SceneObject& o = paths_->object_at(path);
    Button* b = o.get_component<Button>();
    if (!b) throw ScenarioError("object \"" + o.name() + "\" has no Button");
    return *b;
}

// A step names one verb, and may carry only that verb's own keys.
struct Scenario::Verb {
    const char* name;
    std::set<std::string> keys;
    // A plain function pointer, so the table's lambdas cannot capture anything; the scenario and
    // the step reach them as parameters.
    void (*run)(Scenario& scenario, const Json& step);
};

// Tried in this order: a step runs the first verb it names.
const std::vector<Scenario::Verb>& Scenario::verbs() {
    static const std::vector<Verb> table = {
        {"wait", {"wait"}, [](Scenario& s, const Json& step) { s.frames_for(seconds_of(step["wait"], "wait")); }},
        {"frames", {"frames"},
         [](Scenario& s, const Json& step) {
             const Json& count = step["frames"];
             // Tested as a double first, so an integer beyond the range of long is refused before
             // it is read as one. A count written as 2.0 is a JSON float and is refused too.
             if (!count.is_number_integer() || count.get<double>() < 0.0 || count.get<double>() > kMostFrames) {
                 throw ScenarioError("frames takes a count from 0 to " + std::to_string(static_cast<long>(kMostFrames)));
             }
             for (long i = 0; i < count.get<long>(); ++i) s.frame();
         }},
        {"until", {"until", "within"},
         [](Scenario& s, const Json& step) {
             const Json& conditions = step["until"];
             if (!conditions.is_object()) throw ScenarioError("until takes {PATH: value}");
             const double within = seconds_of(step.value("within", Json(10.0)), "until's within");
             const long limit = s.frame_count(within);
             // Tested once before any frame, so conditions that already hold cost no time. With
             // the default 10 s and 1/60 s frames, up to 600 frames follow, with a new test after
             // each.
             bool held = s.all_hold(conditions);
             for (long i = 0; i < limit && !held; ++i) {
                 s.frame();
                 held = s.all_hold(conditions);
             }
             // Each path is read again and reported singly, so an "until" with three paths adds
             // three to the tallies, and on a timeout only the paths that do not match are
             // printed.
             for (const auto& [path, expected] : conditions.items()) {
                 const Json actual = s.paths_->get(path);
                 s.report(matches(expected, actual), path + " (within " + Json(within).dump() + " s)", expected, actual);
             }
         }},
        {"call", {"call", "args"},
         [](Scenario& s, const Json& step) { s.call(step["call"], step.value("args", Json::array())); }},
        {"set", {"set"},
         [](Scenario& s, const Json& step) {
             if (!step["set"].is_object()) throw ScenarioError("set takes {PATH: value}");
             // nlohmann::json keeps object keys sorted, so paths are set in alphabetical order,
             // not in the order written. Where order matters, use separate steps. No frame runs
             // here.
             for (const auto& [path, value] : step["set"].items()) s.paths_->set(path, value);
         }},
        {"expect", {"expect"},
         [](Scenario& s, const Json& step) {
             if (!step["expect"].is_object()) throw ScenarioError("expect takes {PATH: value}");
             for (const auto& [path, expected] : step["expect"].items()) {
                 const Json actual = s.paths_->get(path);
                 s.report(matches(expected, actual), path, expected, actual);
             }
         }},
        {"touch", {"touch"},
         [](Scenario& s, const Json& step) {
             if (!step["touch"].is_array()) throw ScenarioError("touch takes an array of touches");
             World& world = s.runtime_->world();
             std::vector<Touch> touches;
             for (const Json& t : step["touch"]) {
                 check_keys(t, {"id", "phase", "x", "y"}, "touch");
                 const std::optional<int> id = int_of(t.value("id", Json(0)));
                 if (!id) throw ScenarioError("touch: \"id\" must be an integer");
                 touches.push_back({*id, {float_of(t.value("x", Json(0.0)), "touch: \"x\""),
                                          float_of(t.value("y", Json(0.0)), "touch: \"y\"")},
                                    phase_of(t.value("phase", std::string("began")))});
             }
             // The touches reach the UI too (sliders, buttons), as the window's do.
             s.ui_pointer_.route(world, touches);
             world.input().set_touches(std::move(touches));
             // Raised for this single frame only; the frames that fly runs with its own touches
             // leave it unchanged.
             s.touches_to_ui_ = true;
             s.frame();
             s.touches_to_ui_ = false;
             world.input().clear_frame_events();
         }},
        {"back", {"back"},
         [](Scenario& s, const Json& step) {
             World& world = s.runtime_->world();
             // A value that is not a boolean makes get throw a json exception, which run_steps
             // reports with the step's number.
             world.input().set_back_pressed(step["back"].get<bool>());
             s.frame();
             world.input().clear_frame_events();
         }},
        {"key", {"key"},
         [](Scenario& s, const Json& step) {
             const Json& key = step["key"];
             if (!key.is_string() || key.get<std::string>().empty() || key.get<std::string>().size() > 32) {
                 throw ScenarioError("key takes a key's name, 1 to 32 characters");
             }
             World& world = s.runtime_->world();
             world.input().set_key_pressed(key.get<std::string>());
             s.frame();
             world.input().clear_frame_events();
         }},
        {"press", {"press"},
         [](Scenario& s, const Json& step) {
             Button& b = s.button_at(step["press"].get<std::string>());
             // A whole tap happens before the one frame that follows. To hold a button over
             // several frames, use pointer_down, a wait and pointer_up, which do not call click
             // themselves.
             b.pointer_down();
             b.pointer_up();
             b.click();
             s.frame();
         }},
        {"pointer_down", {"pointer_down"},
         [](Scenario& s, const Json& step) {
             s.button_at(step["pointer_down"].get<std::string>()).pointer_down();
             s.frame();
         }},
        {"pointer_up", {"pointer_up"},
         [](Scenario& s, const Json& step) {
             s.button_at(step["pointer_up"].get<std::string>()).pointer_up();
             s.frame();
         }},
        {"fly", {"fly", "radius", "within", "for"},
         [](Scenario& s, const Json& step) {
             if (step.contains("for")) {
                 // With "for", the radius of -1 tells fly to report nothing, and "radius" and
                 // "within" play no part. {"fly": [0, 50, 100], "for": 5} steers for up to 300
                 // frames at 1/60 s.
                 s.fly(step["fly"], -1.0, seconds_of(step["for"], "fly's for"));
                 return;
             }
             const Json radius = step.value("radius", Json(15.0));
             if (!radius.is_number() || !(radius.get<double>() >= 0.0 && std::isfinite(radius.get<double>()))) {
                 throw ScenarioError("fly's radius takes a distance of 0 or more");
             }
             s.fly(step["fly"], radius.get<double>(), seconds_of(step.value("within", Json(60.0)), "fly's within"));
         }},
        {"advance_clock", {"advance_clock"},
         [](Scenario& s, const Json& step) {
             const Json& by = step["advance_clock"];
             // The limit also keeps llround within range. Fractions go to the nearest whole
             // second, halves away from zero: 1.5 moves the clock by 2 and -1.5 by -2. Only the
             // clock moves; no frame runs.
             if (!by.is_number() || !(std::abs(by.get<double>()) <= kLongestClockJump)) {
                 throw ScenarioError("advance_clock takes seconds, at most " +
                                     std::to_string(static_cast<long>(kLongestClockJump)) + " either way");
             }
             s.runtime_->world().clock().advance(std::chrono::seconds(std::llround(by.get<double>())));
         }},
        {"log_contains", {"log_contains"},
         [](Scenario& s, const Json& step) {
             const std::string text = step["log_contains"].get<std::string>();
             const bool found = log().contains(text, s.log_start_);
             s.report(found, "log", text, found ? Json(text) : Json("no such line"));
         }},
        {"ads", {"ads"},
         [](Scenario& s, const Json& step) {
             std::vector<AdScriptCheck> checks;
             // A script error throws before the loop below, so none of the checks gathered up to
             // then reach the tallies.
             if (const std::string e = s.ads_->run_script(step["ads"], checks); !e.empty()) {
                 throw ScenarioError("ads: " + e);
             }
             for (const AdScriptCheck& c : checks) s.report(c.ok, "ads " + c.what, c.expected, c.actual);
         }},
    };
    return table;
}

void Scenario::run_step(const Json& step) {
    if (!step.is_object() || step.empty()) throw ScenarioError("a step must be a non-empty object");
    for (const Verb& verb : verbs()) {
        if (!step.contains(verb.name)) continue;
        // Refuses a second verb in the same step: {"wait": 1, "set": {}} is taken as "wait", and
        // "set" is then an unknown key.
        check_keys(step, verb.keys, verb.name);
        verb.run(*this, step);
        return;
    }
    // begin() is valid because empty steps were refused above. Keys are sorted, so the one quoted
    // is the first alphabetically.
    throw ScenarioError("unknown step \"" + step.begin().key() + "\"");
}

void Scenario::print_progress(World& world) {
    elapsed_ += frame_time_;
    // The small tolerance lets a line appear on time when the summed frame times fall just short
    // of the mark, as 120 additions of 1/60 may do against 2.0.
    if (elapsed_ + 1e-9 < next_progress_) return;
    // Moved on before the aircraft is looked up, so a line due while there is none is skipped, not
    // printed late.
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
    const long limit = frame_count(within);
    bool reached = false;
    // The pilot lets go once the flight is over (crashed, failed or landed).
    for (long i = 0; i < limit && !reached && !Game_Manager::isFailed && !Game_Manager::isComplete; ++i) {
        // When the pilot gives no finger, no touch is set but the frame still runs, so the time
        // limit keeps counting down.
        if (const auto touch = pilot_.steer(world, target)) world.input().set_touches({*touch});
        frame();
        world.input().clear_frame_events();
        const auto d = StickPilot::distance_to(world, target);
        // A distance is never negative, so the radius of -1 cannot be reached and the loop runs on
        // to its limit or the end of the flight. Without an aircraft d is empty, which also counts
        // as not reached.
        reached = d && *d <= radius;
    }
    // Done on both ways out, so the next fly step starts a new touch instead of continuing this
    // one.
    pilot_.release();
    if (radius < 0.0) return;
    // Measured again because the d in the loop is out of scope, and the loop may not have run at
    // all.
    const auto d = StickPilot::distance_to(world, target);
    report(reached, "fly to " + to.dump() + " (within " + Json(within).dump() + " s)",
           "distance <= " + Json(radius).dump(), d ? Json(*d) : Json("no aircraft"));
}

void Scenario::call(const Json& what, const Json& args) {
    if (!what.is_string()) throw ScenarioError("call takes \"Class.operation\"");
    const std::string text = what.get<std::string>();
    // Splits at the first dot, so everything after it is the operation's name: "A.b.c" asks class
    // A for "b.c".
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) throw ScenarioError("call takes \"Class.operation\", got \"" + text + "\"");
    const ClassInfo* info = ClassRegistry::instance().find(text.substr(0, dot));
    if (!info) throw ScenarioError("unknown class \"" + text.substr(0, dot) + "\"");
    const MethodInfo* m = info->find_method(text.substr(dot + 1));
    if (!m) throw ScenarioError("class " + info->name + " has no operation \"" + text.substr(dot + 1) + "\"");
    // Looked up last, after the class and operation are known to exist, so a misspelling is not
    // reported as a missing component. The call runs at once and no frame follows; add a wait or
    // frames step if its effect needs one.
    Component* c = runtime_->world().find_live(*info);
    if (!c) throw ScenarioError("no live " + info->name + " to call " + text + " on");
    if (!args.is_array()) throw ScenarioError("args must be an array");
    if (const std::string e = m->call(*c, args); !e.empty()) throw ScenarioError(text + ": " + e);
}

}  // namespace av::app
