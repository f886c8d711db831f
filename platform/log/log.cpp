/*
 * Stores each line and, with an echo stream set, prints and flushes it at once; searches scan the
 * stored lines in order.
 */
#include "platform/log/log.h"

#include <ostream>

namespace av {

void Log::write(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) *echo_ << line << '\n' << std::flush;
}

bool Log::contains(std::string_view text, std::size_t from) const {
    for (std::size_t i = from; i < lines_.size(); ++i) {
        if (lines_[i].find(text) != std::string::npos) return true;
    }
    return false;
}

Log& log() {
    static Log instance;
    return instance;
}

}  // namespace av
