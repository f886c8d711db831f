#pragma once
// The flight's series as CSV (--telemetry): one row a frame while an aircraft
// flies, the same for a live run and for its replay, so that the two files
// can be compared byte for byte.

#include <fstream>
#include <string>

#include "app/replay/flight_state.h"

namespace av::app {

class TelemetryCsv {
public:
    /// Creates `path` and writes the column names; false when it cannot.
    bool open(const std::string& path);
    /// One row at `seconds` of the level run; none while no aircraft flies.
    void row(double seconds, const FlightSample& sample);
    /// False when a write failed.
    bool close();

private:
    std::ofstream out_;
};

}  // namespace av::app
