/*
 * Fills a world with the services and frame systems that a run without a window uses, and swaps in
 * network downloads or audible sound on request. install_services must run first: the other two
 * replace single entries of what it set, and install_sound leaves the silent engine in place when
 * no device opens.
 */
#include "app/services.h"

#include "platform/ads/ad_polling.h"
#include "platform/ads/simulated_ad_networks.h"
#include "platform/audio/openal_audio_engine.h"
#include "platform/device/clock.h"
#include "platform/device/device.h"
#include "platform/device/random.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/net/download_polling.h"
#include "platform/net/network_http_client.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/scenes/settings.h"

namespace av::app {

void install_services(World& world, std::unique_ptr<Prefs> prefs) {
    world.set_prefs(prefs ? std::move(prefs) : std::make_unique<Prefs>());
    world.set_clock(std::make_shared<Clock>());
    world.set_random(std::make_shared<Random>());
    world.set_device(std::make_shared<Device>());
    world.set_input(std::make_shared<Input>());
    world.set_screen(std::make_shared<Screen>());
    world.set_http(std::make_shared<OfflineHttpClient>());
    world.set_ads(std::make_shared<SimulatedAdNetworks>());
    world.set_audio(std::make_shared<AudioEngine>());
    auto physics = std::make_shared<PhysicsWorld>();
    // The slot takes a reference and set_physics takes the ownership, so the system is added while
    // `physics` still points to the object; after the move it is null.
    world.add_system(SystemSlot::Physics, *physics);
    world.set_physics(std::move(physics));
    world.add_system(SystemSlot::Network, download_polling());
    world.add_system(SystemSlot::Ads, ad_polling());
}

void install_network(World& world) {
    world.set_http(make_network_http_client({settings().download_timeout_seconds, 64 * 1024}));
}

void install_sound(World& world) {
    std::shared_ptr<OpenAlAudioEngine> sound = OpenAlAudioEngine::open();
    if (!sound) {
        log().write("AUDIO: no sound device; running silent");
        return;
    }
    // Added to the slot before the move, which empties `sound`.
    world.add_system(SystemSlot::Audio, *sound);
    world.set_audio(std::move(sound));
}

StandaloneWorld::StandaloneWorld() { install_services(*this, nullptr); }

}  // namespace av::app
