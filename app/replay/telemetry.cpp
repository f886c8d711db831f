/*
 * Writes flight samples to a CSV file: open puts the header line, row adds a line for a flying
 * sample, and close tells whether the writing held.
 */
#include "app/replay/telemetry.h"

#include <cstdio>

namespace av::app {

bool TelemetryCsv::open(const std::string& path) {
    out_.open(path, std::ios::trunc);
    if (!out_) return false;
    out_ << "time_s,x_m,y_m,z_m,height_m,speed,throttle,stick_x,stick_y,fuel,rings\n";
    return static_cast<bool>(out_);
}

void TelemetryCsv::row(double seconds, const FlightSample& s) {
    if (!out_.is_open() || !s.flying) return;
    char line[256];
    // Fixed decimals, so equal samples give equal text.
    std::snprintf(line, sizeof line, "%.4f,%.3f,%.3f,%.3f,%.3f,%.4f,%.4f,%.4f,%.4f,%d,%d\n", seconds, s.position.x,
                  s.position.y, s.position.z, s.height, s.speed, s.throttle, s.stick.x, s.stick.y, s.fuel, s.rings);
    out_ << line;
}

// Closing flushes the buffer, so a late write error shows here; a file never opened counts as
// success.
bool TelemetryCsv::close() {
    if (!out_.is_open()) return true;
    out_.close();
    return !out_.fail();
}

}  // namespace av::app
