#pragma once

#include <string>

namespace velmora {

// What the platform layer reports about the device, written into every statement.
struct DeviceMetadata {
  std::string platform;          // name of the platform the application runs on
  std::string loadedDeviceName;  // name of the loaded XR device, empty when none
  bool xrDisplayRunning = false; // at least one XR display subsystem is running
};

} // namespace velmora
