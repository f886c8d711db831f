#pragma once
// The device the game runs on, as far as the game asks things of it: keeping
// the screen on, a frame rate, quitting. Requests are recorded here; the
// window mode honours them (frame rate, quit) and the headless mode only
// records them, so tests and scenarios can read what was asked.

namespace av {

class Device {
public:
    Device();
    virtual ~Device();

    /// Asks that the screen not dim or lock while the game runs.
    void keep_screen_on(bool on) { screen_kept_on_ = on; }
    bool screen_kept_on() const { return screen_kept_on_; }

    /// Asks for a frame rate, frames per second; 0 or less: the platform's default.
    void request_frame_rate(int fps) { requested_frame_rate_ = fps > 0 ? fps : 0; }
    /// The last request; 0 when none was made (or it asked for the default).
    int requested_frame_rate() const { return requested_frame_rate_; }

    /// Asks the game to end; the main loop leaves after the current frame.
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

private:
    bool screen_kept_on_ = false;
    int requested_frame_rate_ = 0;
    bool quit_requested_ = false;
};

}  // namespace av
