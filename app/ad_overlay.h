#pragma once
// The simulated ads in a window: drawn over the game by the renderer, and
// given the player's touches and back key that fall to them before the game
// sees its input (platform/ads/ad_overlay_input.h).

#include "platform/ads/ad_overlay_input.h"
#include "app/ad_overlay_pass.h"
#include "platform/render/renderer.h"
#include "platform/window/desktop_input.h"

namespace av::app {

class AdOverlay {
public:
    /// Needs the OpenGL context current. `input` null: drawn only (screenshots).
    AdOverlay(Renderer& renderer, DesktopInput* input);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

private:
    Renderer& renderer_;
    DesktopInput* input_;
    AdOverlayPass pass_;
    AdOverlayInput touches_;
};

}  // namespace av::app
