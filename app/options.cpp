/*
 * Turns the command-line arguments into Options or a single error message. parse_options first
 * reads the arguments from left to right, checking each value by itself, then settles the mode and
 * checks which options go together. The mode can depend on options in any order, so combinations
 * are judged after the last argument. Callers must look at the error first, as the options may be
 * half filled when it is set.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace av::app {
namespace {

// Accepts the text only when all of it is one finite number. from_chars ignores the locale and
// skips no leading space; the pointer test refuses "5s", and isfinite refuses "inf" and "nan",
// which from_chars reads as valid numbers.
bool parse_number(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

// Reads "1280x720" as 1280 and 720, or gives nullopt for anything else. The separator is a small
// x, and no spaces are allowed.
std::optional<glm::ivec2> parse_size(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    glm::ivec2 size{0, 0};
    const char* end = text.data() + text.size();
    // Each number must fill its whole part. In "1280x720x2" the second one stops at the next x,
    // short of the end, and in "x720" the first part is empty, which from_chars reports as an
    // error.
    const auto w = std::from_chars(text.data(), text.data() + x, size.x);
    const auto h = std::from_chars(text.data() + x + 1, end, size.y);
    if (w.ec != std::errc() || w.ptr != text.data() + x || h.ec != std::errc() || h.ptr != end) return std::nullopt;
    if (size.x < 1 || size.y < 1 || size.x > 16384 || size.y > 16384) return std::nullopt;
    return size;
}

// Adjacent literals join into one string, so each line carries its own newline. Nothing links this
// text to parse_options: a new option or a changed limit has to be written in both.
std::string usage() {
    return "usage: aerovelt [options]\n"
           "  (no mode)                 play the game in a window, from build index 0\n"
           "    --scene NAME|INDEX      the first scene instead\n"
           "    --no-frame-cap          draw frames as fast as the machine can: no vsync and no\n"
           "                            60 fps pacing (for benchmarks)\n"
           "    --size WxH              the window's size (default: 1280x720)\n"
           "    --preset NAME           the graphics preset: low, medium, high or auto (default:\n"
           "                            the one in the preferences, else auto; screenshots: high)\n"
           "    --set PATH=VALUE        once the first scene has run for 1 s, set PATH (as in\n"
           "                            a scenario's \"set\") to VALUE (JSON); repeatable\n"
           "  --headless                run without a window or sound, at a fixed frame time,\n"
           "                            printing the debug log\n"
           "    --scene NAME|INDEX      the first scene (default: build index 0)\n"
           "    --seconds S             stop after S seconds of frame time (default: run on)\n"
           "    --frame-time T          seconds per frame (default: 1/60)\n"
           "  --scenario FILE           run a scenario file headless; exit 0 when every\n"
           "                            expectation holds, 1 when one failed, 2 for a bad file\n"
           "  --screenshot FILE         draw a window-mode frame to a PNG image and exit\n"
           "                            (fixed 1/60 s frames; works without a display)\n"
           "    --size WxH              the image's size, also over a scenario's \"screen\"\n"
           "                            (default: 1280x720; at most 8192 a side)\n"
           "    --at S                  the frame after S seconds of game time\n"
           "                            (S x 60 frames of 1/60 s)\n"
           "    --scene NAME|INDEX      the first scene (default: as the window mode)\n"
           "    --scenario FILE         run the scenario file's steps in the window-mode game\n"
           "                            first (its prefs, clock, screen and first scene), and\n"
           "                            draw the frame after the last step, or with --at the\n"
           "                            frame after S seconds of its frame time; exit 1 when\n"
           "                            one of its expectations failed\n"
           "    --progress              print the flight's progress (time, height, speed,\n"
           "                            checkpoints) every two seconds\n"
           "  --audio-out FILE          with --scenario, --screenshot or the window mode: record\n"
           "                            the game's mix to a WAV file (44.1 kHz, 16-bit stereo),\n"
           "                            rendered in step with the frames, not played aloud;\n"
           "                            the same scenario gives the same file\n"
           "  --record FILE             with --scenario: record its level run to FILE (the window\n"
           "                            records every level run in replays/ beside the preferences)\n"
           "  --ghost FILE              with --scenario: the level's ghost flies that recording\n"
           "  --replay FILE             play a flight recording in the window (Space pause, 1-5\n"
           "                            speed 0.25x-4x, Left/Right seek 10 s, C camera, drag to\n"
           "                            orbit); with --screenshot, draw its frame after --at S\n"
           "                            (default: its last)\n"
           "    --camera NAME           chase, cockpit or orbit (default chase)\n"
           "  --replay FILE --headless  simulate a flight recording again and check that it ends\n"
           "                            as recorded: exit 0 when it does, 1 when not, 2 for a\n"
           "                            file that cannot be replayed\n"
           "    --telemetry OUT.csv     write the replayed flight's series (time, position,\n"
           "                            height, speed, throttle, stick, fuel, rings) as CSV;\n"
           "                            with --scenario and --record, the recorded run's\n"
           "  --prefs PATH              the preference file (default:\n"
           "                            $XDG_DATA_HOME/aerovelt/prefs.sqlite3); scenarios and\n"
           "                            screenshots use a store in memory unless this is given\n"
           "  --content DIR             the content directory (scenes, templates)\n"
           "  --ad-config URL           the ad-configuration endpoint (scheme and host)\n"
           "  --help                    this text\n";
}

// Returns at the first bad argument, with the error saying why; an empty error means success. A
// repeated option replaces its earlier value, except --set, which collects them all.
ParseResult parse_options(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Kept apart from the mode because its meaning depends on the others: alone it selects the
    // headless run, with --replay the check of a recording, and with --scenario or --screenshot it
    // is refused.
    bool headless = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value of the current option and steps past it. An
        // argument starting with "--" counts as the next option, so the value is reported missing.
        // A single dash passes, which lets "--seconds -5" reach the range check and its clearer
        // message. `a` stays bound to the option's name after the step.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help ends the parsing at once, so whatever follows it is not checked; a mistake before
        // it is still reported.
        if (a == "--help" || a == "-h") {
            o.mode = Mode::Help;
            return r;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return r;
            if (!parse_number(v, s) || s < 0) {
                r.error = "--seconds needs a number of seconds of 0 or more, got \"" + v + "\"";
                return r;
            }
            o.seconds = s;
        } else if (a == "--frame-time") {
            double t = 0;
            if (!value(v)) return r;
            // Zero is refused here, unlike for --seconds, because a frame of no length would never
            // move the time on.
            if (!parse_number(v, t) || t <= 0 || t > 1) {
                r.error = "--frame-time needs seconds above 0 and at most 1, got \"" + v + "\"";
                return r;
            }
            o.frame_time = static_cast<float>(t);
        } else if (a == "--scenario") {
            if (!value(o.scenario_file)) return r;
            // --screenshot wins in either order: given first it is kept here, and given later it
            // replaces Scenario. The scenario file then only says which steps to run before the
            // picture.
            if (o.mode != Mode::Screenshot) o.mode = Mode::Scenario;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot_file)) return r;
            o.mode = Mode::Screenshot;
        } else if (a == "--at") {
            double s = 0;
            if (!value(v)) return r;
            // The upper limit is one day: 24 x 3600 = 86400 seconds.
            if (!parse_number(v, s) || s < 0 || s > 86400) {
                r.error = "--at needs a number of seconds from 0 to 86400, got \"" + v + "\"";
                return r;
            }
            o.at = s;
        } else if (a == "--no-frame-cap") {
            o.frame_cap = false;
        } else if (a == "--size") {
            if (!value(v)) return r;
            // An empty result means a bad size here, but "not given" in the checks below, so a
            // refused text has to return at once.
            o.size = parse_size(v);
            if (!o.size) {
                r.error = "--size needs WIDTHxHEIGHT in pixels (1 to 16384 each), got \"" + v + "\"";
                return r;
            }
        } else if (a == "--preset") {
            if (!value(v)) return r;
            o.preset = preset_from_name(v);
            if (!o.preset) {
                r.error = "--preset needs low, medium, high or auto, got \"" + v + "\"";
                return r;
            }
        } else if (a == "--set") {
            if (!value(v)) return r;
            // Splits at the first "=", so the value may contain more of them. With
            // HeliController.speed=1 the sign is at index 20, which leaves the path before it and
            // the JSON number 1 after it. A missing sign or an empty path is treated like bad
            // JSON.
            const std::size_t eq = v.find('=');
            nlohmann::json parsed = eq == std::string::npos || eq == 0
                                        ? nlohmann::json(nlohmann::json::value_t::discarded)
                                        : nlohmann::json::parse(v.substr(eq + 1), nullptr, false);
            // The parse was told not to throw and marks bad JSON as discarded instead. Text values
            // need their JSON quotes: a bare word is refused.
            if (parsed.is_discarded()) {
                r.error = "--set needs PATH=VALUE with VALUE in JSON (e.g. HeliController.speed=1), got \"" + v + "\"";
                return r;
            }
            o.field_values.emplace_back(v.substr(0, eq), std::move(parsed));
        } else if (a == "--progress") {
            o.progress = true;
        } else if (a == "--audio-out") {
            if (!value(o.audio_out)) return r;
            // value() lets an empty argument through, and further on an empty name means that the
            // option was not given. Without this test it would be dropped silently.
            if (o.audio_out.empty()) {
                r.error = "--audio-out needs a file name";
                return r;
            }
        } else if (a == "--record" || a == "--replay" || a == "--telemetry" || a == "--ghost") {
            // Picks the field to fill, so the four options share one check. The last branch takes
            // whatever is left, so a name added to the condition needs its own branch here.
            std::string& file = a == "--record"   ? o.record_file
                                : a == "--replay" ? o.replay_file
                                : a == "--ghost"  ? o.ghost_file
                                                  : o.telemetry_file;
            if (!value(file)) return r;
            if (file.empty()) {
                r.error = a + " needs a file name";
                return r;
            }
        } else if (a == "--camera") {
            if (!value(v)) return r;
            const std::optional<ReplayCamera> camera = replay_camera_named(v);
            if (!camera) {
                r.error = "--camera needs chase, cockpit or orbit, got \"" + v + "\"";
                return r;
            }
            o.replay_camera = *camera;
            // Recorded separately, so the checks below can refuse --camera even when it names the
            // default view.
            o.replay_camera_given = true;
        } else if (a == "--prefs") {
            if (!value(v)) return r;
            o.prefs_path = v;
        } else if (a == "--content") {
            if (!value(v)) return r;
            o.content_dir = v;
        } else if (a == "--ad-config") {
            if (!value(v)) return r;
            // rfind with position 0 looks at the start of the text alone, so this is a test for
            // the prefix.
            if (v.rfind("https://", 0) != 0 && v.rfind("http://", 0) != 0) {
                r.error = "--ad-config needs an http:// or https:// URL, got \"" + v + "\"";
                return r;
            }
            while (!v.empty() && v.back() == '/') v.pop_back();
            // Stored without trailing slashes, so that a path can be appended with its own.
            o.ad_config = v;
        } else {
            // Plain words end up here too, as no argument is accepted without an option before it.
            r.error = "unknown option \"" + a + "\" (see --help)";
            return r;
        }
    }
    // Settles the mode from the options seen. The conflicts come first, since the later branches
    // overwrite the mode: --replay with --scenario has to be refused before the branch that would
    // turn it into a replay. A screenshot of a recording matches none of these branches and stays
    // a screenshot.
    if (o.mode == Mode::Scenario && headless) {
        r.error = "--scenario runs headless already; leave out --headless";
    } else if (o.mode == Mode::Screenshot && headless) {
        r.error = "--screenshot draws a window-mode frame; leave out --headless";
    } else if (!o.replay_file.empty() && o.mode == Mode::Scenario) {
        r.error = "--replay does not go with --scenario";
    } else if (!o.replay_file.empty() && o.mode != Mode::Screenshot) {
        o.mode = headless ? Mode::Replay : Mode::ReplayWindow;
    } else if (headless) {
        o.mode = Mode::Headless;
    }
    // The chain below would replace a message set above with its own, so an earlier error leaves
    // here.
    if (!r.error.empty()) return r;
    const bool scripted = !o.scenario_file.empty();
    const bool replay = !o.replay_file.empty();
    // From here on the mode is fixed and the first matching rule gives the one message, so the
    // order decides what the user reads when several are broken.
    if (o.mode == Mode::Screenshot && !o.at && !scripted && !replay) {
        r.error = "--screenshot needs --at S (the seconds of game time before the frame), --scenario FILE or --replay FILE";
    } else if (o.mode == Mode::Screenshot && scripted && replay) {
        r.error = "--screenshot takes --scenario or --replay, not both";
    } else if (o.mode == Mode::Screenshot && scripted && !o.scene.empty()) {
        r.error = "--scene does not go with --scenario: the scenario file names its first scene";
    } else if (o.at && o.mode != Mode::Screenshot) {
        r.error = "--at goes with --screenshot";
    } else if (replay && (!o.scene.empty() || o.prefs_path || !o.record_file.empty())) {
        // The preferences and the level come from the recording, so options that would name others
        // are refused rather than ignored.
        r.error = "--replay takes its level and preferences from the recording; leave out --scene, --prefs and --record";
    } else if (!o.telemetry_file.empty() && o.mode != Mode::Replay && o.record_file.empty()) {
        // With --record but no --scenario this rule lets --telemetry pass, and the --record rule
        // further down reports the mistake.
        r.error = "--telemetry goes with --replay (or with --scenario and --record)";
    } else if (o.replay_camera_given && (!replay || o.mode == Mode::Replay)) {
        // Needs a recording and a mode that draws it: a headless replay has no view, and a
        // screenshot of a scenario uses the game's own camera.
        r.error = "--camera goes with --replay in the window or with --screenshot";
    } else if (!o.ghost_file.empty() && o.mode != Mode::Scenario) {
        r.error = "--ghost goes with --scenario (the window's ghost is the level's best run)";
    } else if (!o.record_file.empty() && o.mode != Mode::Scenario) {
        r.error = "--record goes with --scenario (the window records every level run by itself)";
    } else if (o.seconds && o.mode != Mode::Headless) {
        r.error = "--seconds goes with --headless";
    } else if (o.progress && o.mode != Mode::Scenario) {
        r.error = "--progress goes with --scenario (run headless)";
    } else if (!o.frame_cap && o.mode != Mode::Window) {
        // The frame cap is on unless the option turned it off, so a false value shows that it was
        // given.
        r.error = "--no-frame-cap goes with the window mode";
    } else if (!o.audio_out.empty() && o.mode == Mode::Headless) {
        r.error = "--audio-out goes with --scenario, --screenshot or the window mode";
    } else if (o.size && o.mode == Mode::Screenshot && replay) {
        // Has to come before the general --size rule, which accepts every screenshot and would let
        // this one through.
        r.error = "--size does not go with --replay: a recording is drawn on the screen it was made on";
    } else if (o.size && o.mode != Mode::Window && o.mode != Mode::Screenshot) {
        r.error = "--size goes with the window mode or --screenshot";
    } else if (o.preset && o.mode != Mode::Window && o.mode != Mode::ReplayWindow && o.mode != Mode::Screenshot) {
        // The three modes named here are the ones that draw; the others have no use for a preset.
        r.error = "--preset goes with the window mode or --screenshot";
    } else if (!o.field_values.empty() && o.mode != Mode::Window) {
        r.error = "--set goes with the window mode (a scenario has its own \"set\" steps)";
    }
    return r;
}

}  // namespace av::app
