#pragma once
// `aerovelt --replay FILE --headless`: simulates a recorded level run again
// from its recording alone and checks its end against the recorded one.

#include <iosfwd>
#include <string>

namespace av {
class World;
}

namespace av::app {

class ReplayPlayer;

/// Prints how the replay played so far ended ("replay: Level1 mission
/// complete after …") and whether that is as recorded; exit code 0 when it is
/// (or the recording was cut short), 1 when not.
int report_replay_end(World& world, const ReplayPlayer& player, std::ostream& out);

/// Exit code 0 when the replay ends as recorded (or the recording was cut
/// short and replays to its end), 1 when it ends otherwise, 2 for a file that
/// cannot be replayed. With `telemetry_csv`, writes the flight's series there.
int run_replay_headless(const std::string& path, const std::string& telemetry_csv, std::ostream& out, std::ostream& err);

}  // namespace av::app
