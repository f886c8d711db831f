#include "platform/window/window.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/render/gl.h"
#include "platform/window/cores.h"
#include "platform/window/drawing_threads.h"
#ifdef __EMSCRIPTEN__
#include "platform/window/browser_page.h"
#endif

namespace av {
namespace {

#ifdef __EMSCRIPTEN__
constexpr const char* kContextName = "WebGL2";
#else
constexpr const char* kContextName = "OpenGL 3.3 core";
#endif

void* gl_proc(const char* name) { return SDL_GL_GetProcAddress(name); }

/// Leaves llvmpipe a quarter of the usable cores fewer drawing threads than
/// it would start, unless LP_NUM_THREADS is set already; other drivers ignore
/// the variable.
void leave_cores_to_the_main_thread() {
    if (std::getenv("LP_NUM_THREADS")) return;
    const unsigned threads = drawing_threads_for(usable_cores());
    if (threads > 0) setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

/// SDL's video and the GL library, opened with the first window and kept for
/// the life of the process. The GL driver holds allocations until the process
/// ends; unloading it early only makes them look like leaks to the leak
/// checker, and the next window would load it all again.
void open_video() {
    static bool open = false;
    if (open) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("no video: ") + SDL_GetError());
    leave_cores_to_the_main_thread();
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("no OpenGL library: " + reason);
    }
    open = true;
}

}  // namespace

Window::Window(const WindowOptions& options) {
    // Touches come as touches; the mouse is finger 0 already, so neither
    // should pose as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    open_video();
#ifdef __EMSCRIPTEN__
    // WebGL2: an OpenGL ES 3.0 context on a canvas that fills the page at the
    // device's pixel ratio (SDL follows the page's size from then on).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    const glm::ivec2 size = browser_page_size({options.width, options.height});
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    const glm::ivec2 size{options.width, options.height};
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               flags);
    if (!window_) {
        throw WindowError(std::string("no window: ") + SDL_GetError());
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw WindowError("no " + std::string(kContextName) + " context: " + reason);
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (const std::string missing = gl::load(gl_proc); !missing.empty()) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        throw WindowError("the OpenGL context lacks " + missing);
    }
    // Without vsync (or where the driver has none) the caller paces the frames.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    windowed_size_ = {options.width, options.height};
    if (options.fullscreen) set_fullscreen(true);
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

bool Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            close_requested_ = true;
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) close_requested_ = true;
            return event.window.event == SDL_WINDOWEVENT_CLOSE;
        default:
            return false;
    }
}

void Window::set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::toggle_fullscreen() { set_fullscreen(!fullscreen_); }

bool Window::set_fullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return true;
    fullscreen_ = fullscreen;
    if (fullscreen) {
        const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
            fullscreen_ = false;
            return false;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowResizable(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowResizable(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_size_.x, windowed_size_.y);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    return true;
}

void Window::set_windowed_size(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0 || size == windowed_size_) return;
    windowed_size_ = size;
    if (fullscreen_) return;
    SDL_SetWindowSize(window_, size.x, size.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

glm::ivec2 Window::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::vec2 Window::to_screen(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const glm::ivec2 d = drawable_size();
    const float sx = ww > 0 ? static_cast<float>(d.x) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(d.y) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(d.y) - y * sy};
}

std::string Window::video_driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace av
