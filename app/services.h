#pragma once
// The program assembled: the services every run hands its world, and the
// systems it puts in the frame's slots (platform/core/world.h).
//
// install_services gives a world what a run without a window needs:
// preferences (`prefs`; null: a store in memory), the clock, random numbers,
// the device, input and the screen, offline downloads, the simulated ad
// networks, the silent audio engine and physics; and the systems that poll
// the downloads and the ads and step physics. The modes of the executable
// then replace what they do differently (a download client on the network,
// a sounding engine, a renderer and desktop input in a window).

#include <memory>

#include "platform/core/world.h"

namespace av {
class Prefs;
}

namespace av::app {

void install_services(World& world, std::unique_ptr<Prefs> prefs);

/// Replaces the world's downloads with a client on the network, with the
/// build's time-out and reply limit.
void install_network(World& world);

/// Replaces the silent audio engine with one that sounds (OpenAL), in the
/// audio slot of the frame; stays silent (logged) when no device opens.
void install_sound(World& world);

/// A world with the services of install_services, for tests and benchmarks
/// that drive a world directly.
class StandaloneWorld : public World {
public:
    StandaloneWorld();
};

}  // namespace av::app
