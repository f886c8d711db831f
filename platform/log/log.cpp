/*
 * Keeps lines in memory and echoes them while a stream is set; echoed_ marks where set_echo
 * resumes.
 */
#include "platform/log/log.h"

#include <ostream>

namespace av {

void Log::write(std::string_view line) {
    lines_.emplace_back(line);
    if (!echo_) return;
    *echo_ << line << '\n' << std::flush;
    echoed_ = lines_.size();
}

void Log::set_echo(std::ostream* out) {
    echo_ = out;
    if (!echo_) return;
    for (; echoed_ < lines_.size(); ++echoed_) *echo_ << lines_[echoed_] << '\n';
    *echo_ << std::flush;
}

void Log::clear() {
    lines_.clear();
    // Goes back with the lines; a stale count would make set_echo skip lines written after the
    // clear.
    echoed_ = 0;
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
