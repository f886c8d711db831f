#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context,
// resizable, full screen as a borderless window at the display's size (its
// key is a binding of the desktop input). With no display, SDL falls back to its
// offscreen driver, which still gives a context (on Mesa's llvmpipe) for
// screenshots; the window mode refuses that (nobody could see it).

#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

#include <SDL2/SDL.h>

namespace av {

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "Aerovelt";
    int width = 1280;
    int height = 720;
    /// Not shown on the desktop (screenshots).
    bool hidden = false;
    /// Wait for the display's refresh on each swap, where the driver can.
    bool vsync = true;
    /// Full screen from the start (see Window::set_fullscreen).
    bool fullscreen = false;
};

class Window {
public:
    /// Opens the window and makes its context current; throws WindowError with SDL's reason.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Takes the window's own events (close); true when the event was one.
    bool handle(const SDL_Event& event);
    bool close_requested() const { return close_requested_; }
    void toggle_fullscreen();
    /// Full screen as a borderless window at its display's size, which needs
    /// no window manager; off: a bordered window at the windowed size, centred.
    /// False (and windowed) when SDL gives no display size; SDL_GetError says why.
    bool set_fullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    /// The size when not full screen; applied at once while windowed.
    void set_windowed_size(glm::ivec2 size);
    void set_title(const std::string& title);

    /// Pixels of the GL drawable (the screen size the game sees).
    glm::ivec2 drawable_size() const;
    /// A point in window coordinates (from SDL events) in drawable pixels, origin at the lower-left corner.
    glm::vec2 to_screen(float x, float y) const;
    /// The SDL video driver in use ("x11", "wayland", "offscreen", …).
    std::string video_driver() const;

    void swap();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool close_requested_ = false;
    bool fullscreen_ = false;
    glm::ivec2 windowed_size_{1280, 720};
};

}  // namespace av
