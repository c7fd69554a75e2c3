/*
 * Copies a device's screen size, field of view and marker noise switch into tracking settings,
 * leaving the rest at their defaults.
 */
#include "platform/sim/ar/SimARSettings.h"

#include "platform/sim/DeviceConfig.h"

namespace velmora::sim {

SimARSettings ARSettingsFor(const DeviceConfig& device) {
  SimARSettings settings;
  settings.screenWidth = device.screenWidth;
  settings.screenHeight = device.screenHeight;
  settings.verticalFov = device.fov;
  settings.markerNoise = device.markerNoise;
  return settings;
}

} // namespace velmora::sim
