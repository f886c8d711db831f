// Which renderers' names are software rasterisers': Mesa's on the desktop, and
// the names browsers give (unmasked through ANGLE, or generic where hidden).

#include "platform/render/renderer_identity.h"

#include <gtest/gtest.h>

namespace av {
namespace {

TEST(RendererIdentity, SoftwareRasterisersAreKnownByName) {
    struct Case {
        const char* name;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        {"ANGLE (Mesa, llvmpipe (LLVM 15.0.7, 256 bits), OpenGL 4.5)", true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"ANGLE (NVIDIA, NVIDIA GeForce GTX 1080 Direct3D11 vs_5_0 ps_5_0, D3D11)", false},
        {"Adreno (TM) 650", false},
        {"WebKit WebGL", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(names_software_renderer(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace av
