#pragma once
// How many drawing threads Mesa's software rasteriser (llvmpipe) is given.
// It starts one for every core the process may run on, which then contend
// with the game's main thread (it feeds them the frame) and the display server.

namespace av {

/// The drawing threads for `cores` usable cores: a quarter of them left to the
/// main thread and the display server from four cores on; 0 below that, where
/// llvmpipe's own choice (a thread a core) stands.
unsigned drawing_threads_for(unsigned cores);

}  // namespace av
