/*
 * Connects the simulated ads to the renderer and, when given, the desktop input; both then point
 * into this object, so the destructor disconnects them.
 */
#include "app/ad_overlay.h"

namespace av::app {

AdOverlay::AdOverlay(Renderer& renderer, DesktopInput* input) : renderer_(renderer), input_(input) {
    renderer_.set_overlay(&pass_);
    if (!input_) return;
    input_->set_filter([this](World& world, std::vector<Touch>& touches, bool& back_pressed) {
        // With another ad service the filter claims nothing.
        auto* simulated = dynamic_cast<SimulatedAdNetworks*>(&world.ads());
        return simulated && touches_.filter(*simulated, world.screen(), touches, back_pressed);
    });
}

AdOverlay::~AdOverlay() {
    renderer_.set_overlay(nullptr);
    if (input_) input_->set_filter(nullptr);
}

}  // namespace av::app
