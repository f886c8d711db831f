// The desktop's renderer: GL_RENDERER names it.

#include "platform/render/renderer_identity.h"

#include <string>

#include "platform/render/gl.h"

namespace av {

RendererIdentity identify_renderer() {
    RendererIdentity identity;
    // GetString gives null when no GL context is current, and the name then becomes "?".
    const GLubyte* name = gl::GetString(GL_RENDERER);
    identity.name = name ? reinterpret_cast<const char*>(name) : "?";
    identity.software = names_software_renderer(identity.name);
    // Found anywhere in the name, in lower case as written; the "?" fallback holds neither and
    // leaves this false.
    identity.window_keeps_depth = identity.name.find("llvmpipe") != std::string::npos ||
                                  identity.name.find("softpipe") != std::string::npos;
    return identity;
}

}  // namespace av
