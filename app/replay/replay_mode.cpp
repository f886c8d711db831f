/*
 * Replays a recording without a window and tells whether the simulation came out the same. The
 * recording is read, a runtime is built on the preferences the player makes, and the world is
 * stepped until the player has no more frames, with a telemetry row after each step. The end state
 * is then compared with the recorded one, and the result becomes the exit code.
 */
#include "app/replay/replay_mode.h"

#include <cstdio>
#include <ostream>

#include "app/replay/flight_state.h"
#include "app/replay/replay_file.h"
#include "app/replay/replay_player.h"
#include "app/replay/telemetry.h"
#include "app/runtime.h"
#include "platform/log/printable.h"

namespace av::app {
namespace {

std::string position_text(const glm::dvec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

// Without a state saved at the outcome, the end is taken from the world as it stands now, as
// Unfinished if the mission has no outcome. Returns 0 for a match or a cut-short recording, 1 for
// a difference.
int report_replay_end(World& world, const ReplayPlayer& player, std::ostream& out) {
    // A recording with an end is checked at its outcome's frame, before the play-out.
    const FlightEnd now = player.state_at_outcome()
                              ? *player.state_at_outcome()
                              : flight_end(world, flight_outcome().value_or(FlightOutcome::Unfinished),
                                           player.frames_played(), player.seconds());
    const FlightOutcome outcome = now.outcome;
    char summary[160];
    std::snprintf(summary, sizeof summary, "%s after %.2f s, %u rings, at ", outcome_name(outcome),
                  now.seconds, now.rings);
    out << "replay: " << player.replay().header.level << " " << summary << position_text(now.position) << '\n';
    if (!player.replay().end) {
        out << "replay: the recording was cut short (no outcome recorded); replayed all of its " << player.replay().frames.size()
            << " frames\n";
        // There is no end record to compare with, so this counts as success.
        return 0;
    }
    const FlightEnd& recorded = *player.replay().end;
    // Only the outcome and the checksum decide; time, rings and position are printed for the
    // reader.
    if (outcome == recorded.outcome && now.state_checksum == recorded.state_checksum) {
        out << "replay: matches the recording\n";
        return 0;
    }
    std::snprintf(summary, sizeof summary, "%s after %.2f s, %u rings, at ", outcome_name(recorded.outcome),
                  recorded.seconds, recorded.rings);
    out << "replay: differs from the recording, which ended " << summary << position_text(recorded.position) << '\n';
    return 1;
}

// Returns 2 when the replay could not be run or its telemetry not written, which keeps that apart
// from the 1 of a replay that differs.
int run_replay_headless(const std::string& path, const std::string& telemetry_csv, std::ostream& out, std::ostream& err) {
    const std::string where = "replay " + excerpt(escape_controls(path), 200) + ": ";
    std::string error;
    const std::optional<Replay> replay = read_replay_file(path, error);
    if (!replay) {
        err << "aerovelt: " << where << excerpt(escape_controls(error), 300) << '\n';
        return 2;
    }
    // A store in memory seeded from the recording: the player's own store is never read or written.
    ReplayPlayer player(*replay);
    Runtime runtime(player.make_prefs());
    World& world = runtime.world();
    // An empty string means the player started; stepping comes only after that.
    if (const std::string e = player.start(runtime); !e.empty()) {
        err << "aerovelt: " << where << e << '\n';
        return 2;
    }
    TelemetryCsv telemetry;
    // An empty path skips open(), yet row() and close() are still called on the unopened writer.
    if (!telemetry_csv.empty() && !telemetry.open(telemetry_csv)) {
        err << "aerovelt: cannot write the telemetry file " << telemetry_csv << '\n';
        return 2;
    }
    while (player.step(world)) telemetry.row(player.seconds(), sample_flight(world));
    // Checked before the report, so a failed write gives 2 even where the replay would match.
    if (!telemetry.close()) {
        err << "aerovelt: cannot write the telemetry file " << telemetry_csv << '\n';
        return 2;
    }
    return report_replay_end(world, player, out);
}

}  // namespace av::app
