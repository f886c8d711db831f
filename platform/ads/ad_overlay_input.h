#pragma once
// The player's fingers and back key on the ads drawn over the game
// (ad_overlay_layout.h), taken out of a frame's input before the game sees it.
//
// - While a full-screen ad is on screen it takes every new finger and the back
//   key. A finger that goes down on its control and lifts over it, or the back
//   key, presses the control, which ends the ad as the scenario runner's
//   verbs do (SimulatedAdNetworks::end_shown), so the game gets the SDK's
//   events on the main loop at the next frame.
// - A finger the game held when a full-screen ad came up is canceled for the
//   game (one Canceled touch, no click) and withheld until it lifts.
// - A banner takes a finger that goes down on it; lifted over it, that is a
//   click (SimulatedAdNetworks::click).
// Fingers are kept from the game until they lift, even when the ad has gone.

#include <unordered_map>
#include <vector>

#include "platform/ads/ad_overlay_layout.h"

namespace av {

class AdOverlayInput {
public:
    /// Takes from one frame's `touches` and `back_pressed` what the ads on
    /// screen take; what is left is the game's. True while a full-screen ad
    /// is on screen: the game's other controls are the ad's too.
    bool filter(SimulatedAdNetworks& ads, const Screen& screen, std::vector<Touch>& touches, bool& back_pressed);

private:
    enum class Owner { Game, FullScreenAd, Banner, Withheld };
    struct Finger {
        Owner owner = Owner::Game;
        std::string ad;           // the ad that took the finger
        bool on_control = false;  // went down on the full-screen ad's control
    };

    /// Whether the game still gets `touch`; acts for the ads when they take it.
    bool keep_for_game(SimulatedAdNetworks& ads, const AdOverlayLayout& layout, Touch& touch);
    Finger take(const AdOverlayLayout& layout, glm::vec2 position) const;
    static void lift(SimulatedAdNetworks& ads, const AdOverlayLayout& layout, const Finger& finger, glm::vec2 position);

    std::unordered_map<int, Finger> fingers_;
};

}  // namespace av
