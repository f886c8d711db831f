#pragma once
// The device the game runs on, as far as the game asks things of it: keeping
// the screen on, a frame rate, quitting, opening links and sharing a text.
// Requests are recorded here; the window mode honours them (frame rate, quit,
// links) and the headless mode only records them, so tests and scenarios can
// read what was asked.

#include <string>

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

    /// Headless, nothing leaves the process: links are only recorded and
    /// logged. A device starts headless (tests and scenarios never start a
    /// browser); the window mode switches this off.
    void set_headless(bool headless) { headless_ = headless; }
    bool headless() const { return headless_; }

    /// Opens an http or https link in the desktop's browser (xdg-open). The
    /// link reaches the opener as its one argument, never through a shell.
    /// Any other scheme, or a character outside printable ASCII, is refused
    /// and logged. True when the link was accepted (and recorded).
    bool open_link(const std::string& url);
    /// The last link open_link accepted; empty when none was.
    const std::string& last_link() const { return last_link_; }

    /// Offers a text to share (a phone's share sheet). Recorded and logged.
    void share_text(const std::string& text);
    /// The last text offered; empty when none was.
    const std::string& last_shared_text() const { return last_shared_text_; }

private:
    bool screen_kept_on_ = false;
    int requested_frame_rate_ = 0;
    bool quit_requested_ = false;
    bool headless_ = true;
    std::string last_link_;
    std::string last_shared_text_;
};

}  // namespace av
