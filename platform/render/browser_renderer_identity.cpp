// The browser's renderer. WebGL's GL_RENDERER is a generic name ("WebKit
// WebGL"); the renderer behind it is the unmasked one of the
// WEBGL_debug_renderer_info extension, which a browser may withhold (for
// privacy). Without it the renderer counts as hidden unless the generic name
// itself names a software rasteriser.

#include <emscripten/html5.h>

#include <string>

#include "platform/render/gl.h"
#include "platform/render/renderer_identity.h"

namespace av {
namespace {

constexpr GLenum kUnmaskedRenderer = 0x9246;  // UNMASKED_RENDERER_WEBGL

std::string text(GLenum name) {
    const GLubyte* s = gl::GetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

RendererIdentity identify_renderer() {
    RendererIdentity identity;
    // Asked only once the extension is on: without it the query is an error.
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    const std::string unmasked =
        context && emscripten_webgl_enable_extension(context, "WEBGL_debug_renderer_info") ? text(kUnmaskedRenderer) : "";
    identity.name = unmasked.empty() ? text(GL_RENDERER) : unmasked;
    identity.software = names_software_renderer(identity.name);
    identity.hidden = unmasked.empty() && !identity.software;
    return identity;
}

}  // namespace av
