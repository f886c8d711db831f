#pragma once
// The device the game runs on: screen-on and frame-rate requests, links,
// sharing, quitting. Filled in by the device module.

namespace av {

class Device {
public:
    Device();
    ~Device();
};

}  // namespace av
