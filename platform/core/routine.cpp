/*
 * Gives a routine sole ownership of its coroutine frame and turns an exception that escapes its
 * body into a log line.
 */
#include "platform/core/routine.h"

#include <exception>
#include <string>

#include "platform/log/log.h"

namespace av {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight, because catching it is how its type is told.
        throw;
    } catch (const std::exception& e) {
        log().write(std::string("CORE: a routine ended with an error: ") + e.what());
    } catch (...) {
        log().write("CORE: a routine ended with an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        // Without this both objects would destroy the same frame.
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace av
