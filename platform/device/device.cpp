#include "platform/device/device.h"

namespace av {

Device::Device() = default;
Device::~Device() = default;

}  // namespace av
