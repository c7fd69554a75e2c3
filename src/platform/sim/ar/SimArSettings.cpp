/*
 * Starts from default SimArSettings and takes the screen size and vertical field of view from the
 * device configuration.
 */
#include "platform/sim/ar/SimArSettings.h"

#include "platform/sim/DeviceConfig.h"

namespace velmora::sim {

SimArSettings ArSettingsFor(const DeviceConfig& device) {
  SimArSettings settings;
  settings.screenWidth = device.screenWidth;
  settings.screenHeight = device.screenHeight;
  settings.verticalFov = device.fov;
  settings.markerNoise = device.markerNoise;
  return settings;
}

} // namespace velmora::sim
