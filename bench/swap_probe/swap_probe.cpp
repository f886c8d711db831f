// A probe preloaded into a program (LD_PRELOAD) to measure how it draws: it
// wraps the buffer swap (SDL2's, SDL 1.2's and GLX's; nested calls count
// once), notes when the first frame is shown, and once the program gets
// SIGUSR1 measures the next AV_PROBE_FRAMES frames (default 600): their rate,
// CPU time, and how many took longer than 17.5 ms (a missed frame at 60 fps)
// and than 25 ms (a hitch anyone sees). It then appends one JSON line to the
// file AV_PROBE_OUT and ends the process.
//
//   AV_PROBE_OUT        the result file (without it the probe only passes calls on)
//   AV_PROBE_FRAMES     frames to measure
//   AV_PROBE_LAUNCH_US  wall-clock microseconds since the epoch at the program's
//                       launch (bash: ${EPOCHREALTIME/./}); else the time the probe loaded
//   AV_PROBE_NAME       the name written with the results
//   AV_PROBE_FROM_FIRST set: measure from the first frame, without waiting for SIGUSR1

#include <dlfcn.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace {

struct Probe {
    const char* out = nullptr;
    const char* name = "program";
    long frames_to_measure = 600;
    double launch = 0;  // calendar seconds
    double first_frame = -1;
    long frames = 0;
    long measured = -1;  // frames since measuring began; -1 before
    double wall_start = 0;  // monotonic seconds
    double cpu_start = 0;
    double last_swap = 0;  // monotonic seconds
    long over_17_5_ms = 0;
    long over_25_ms = 0;
};

Probe probe;
std::atomic<bool> start_requested{false};
thread_local int swap_depth = 0;

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void on_start_signal(int) { start_requested = true; }

/// The peak resident memory of this process image in kB (getrusage's peak
/// would also cover the process before its exec).
long peak_resident_kb() {
    long kb = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
        }
        std::fclose(f);
    }
    return kb;
}

void finish(double wall, double cpu) {
    const double span = wall - probe.wall_start;
    if (FILE* f = std::fopen(probe.out, "a")) {
        std::fprintf(f,
                     "{\"name\": \"%s\", \"frames\": %ld, \"fps\": %.1f, \"cpu_ms_per_frame\": %.3f, "
                     "\"frames_over_17_5_ms\": %ld, \"frames_over_25_ms\": %ld, "
                     "\"first_frame_ms\": %.1f, \"peak_rss_mb\": %.1f}\n",
                     probe.name, probe.measured, span > 0 ? static_cast<double>(probe.measured) / span : 0.0,
                     (cpu - probe.cpu_start) * 1000.0 / static_cast<double>(probe.measured), probe.over_17_5_ms,
                     probe.over_25_ms, probe.first_frame * 1000.0, static_cast<double>(peak_resident_kb()) / 1024.0);
        std::fclose(f);
    } else {
        std::fprintf(stderr, "swap probe: cannot write the results to %s\n", probe.out);
    }
    _exit(0);  // the measurement is the whole run: no clean-up that could hang
}

void after_swap() {
    if (!probe.out) return;
    // The launch time comes from another process, by the calendar clock; the
    // frames are timed by the monotonic one.
    if (probe.frames++ == 0) probe.first_frame = seconds(CLOCK_REALTIME) - probe.launch;
    const double wall = seconds(CLOCK_MONOTONIC);
    if (probe.measured < 0) {
        if (!start_requested) return;
        probe.measured = 0;
        probe.wall_start = wall;
        probe.cpu_start = seconds(CLOCK_PROCESS_CPUTIME_ID);
        probe.last_swap = wall;
        return;
    }
    const double frame = wall - probe.last_swap;
    probe.last_swap = wall;
    if (frame > 0.0175) ++probe.over_17_5_ms;
    if (frame > 0.025) ++probe.over_25_ms;
    if (++probe.measured >= probe.frames_to_measure) finish(wall, seconds(CLOCK_PROCESS_CPUTIME_ID));
}

template <class Fn>
Fn next(const char* symbol) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, symbol));
}

/// Calls the real swap; the outermost of nested swaps counts the frame.
template <class Fn, class... Args>
auto swap_through(Fn real, Args... args) {
    ++swap_depth;
    if constexpr (std::is_void_v<decltype(real(args...))>) {
        if (real) real(args...);
        if (--swap_depth == 0) after_swap();
    } else {
        const auto result = real ? real(args...) : decltype(real(args...)){};
        if (--swap_depth == 0) after_swap();
        return result;
    }
}

__attribute__((constructor)) void load_probe() {
    probe.launch = seconds(CLOCK_REALTIME);
    probe.out = std::getenv("AV_PROBE_OUT");
    if (!probe.out || !*probe.out) {
        probe.out = nullptr;
        return;
    }
    if (const char* n = std::getenv("AV_PROBE_NAME")) probe.name = n;
    if (const char* f = std::getenv("AV_PROBE_FRAMES")) probe.frames_to_measure = std::max(1L, std::atol(f));
    if (const char* l = std::getenv("AV_PROBE_LAUNCH_US")) {
        const double launch = std::atof(l) * 1e-6;
        if (launch > 0 && launch <= probe.launch) probe.launch = launch;
    }
    if (std::getenv("AV_PROBE_FROM_FIRST")) start_requested = true;
    struct sigaction action {};
    action.sa_handler = on_start_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace

extern "C" {

struct SDL_Window;
struct _XDisplay;

__attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
    static auto real = next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    swap_through(real, window);
}

__attribute__((visibility("default"))) void SDL_GL_SwapBuffers() {
    static auto real = next<void (*)()>("SDL_GL_SwapBuffers");
    swap_through(real);
}

__attribute__((visibility("default"))) void glXSwapBuffers(_XDisplay* display, unsigned long drawable) {
    static auto real = next<void (*)(_XDisplay*, unsigned long)>("glXSwapBuffers");
    swap_through(real, display, drawable);
}

}  // extern "C"
