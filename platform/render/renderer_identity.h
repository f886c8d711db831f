#pragma once
// What draws: the renderer as its driver names it, and what follows from it
// for drawing and for the graphics preset Auto picks. On the desktop it is
// GL_RENDERER (gl_renderer_identity.cpp). A browser's GL_RENDERER is a
// generic "WebKit WebGL"; there the name is the unmasked renderer of the
// WEBGL_debug_renderer_info extension, where the browser offers it
// (browser_renderer_identity.cpp).

#include <string>
#include <string_view>

namespace av {

struct RendererIdentity {
    /// "llvmpipe (LLVM 15.0.6, 256 bits)", "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device …))";
    /// where the browser hides the renderer, the generic name it gives instead.
    std::string name;
    /// A software rasteriser draws (names_software_renderer).
    bool software = false;
    /// The browser hides the renderer: `name` says nothing of it, and it is
    /// taken for a graphics card (`software` false).
    bool hidden = false;
    /// The window's depth buffer outlives a frame: Mesa's software rasterisers
    /// keep it; elsewhere a swap may discard it, and a browser clears its
    /// canvas after each frame is shown.
    bool window_keeps_depth = false;
};

/// The current context's renderer. Needs the context current and gl::load done.
RendererIdentity identify_renderer();

/// Whether a renderer's name is a software rasteriser's: llvmpipe, softpipe,
/// SwiftShader, or any that calls itself "software" (in any case).
bool names_software_renderer(std::string_view name);

}  // namespace av
