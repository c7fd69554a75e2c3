#pragma once

namespace velmora::sim {

struct DeviceConfig;

// How the simulated AR tracking behaves: the device's screen and camera, and how quickly it finds things.
struct SimArSettings {
  int screenWidth = 1080;    // pixels
  int screenHeight = 2400;   // pixels
  float verticalFov = 60.0f; // degrees
  // A surface becomes a plane once it has been in view this long (seconds of frame time).
  double planeDetectionDelay = 0.5;
  // Nearer than this the camera sees nothing; beyond `detectionRange` it finds no surface and no marker.
  float nearDistance = 0.05f;
  float detectionRange = 10.0f;
};

// The settings of a simulated device: its screen and camera field of view, default detection.
SimArSettings ArSettingsFor(const DeviceConfig& device);

} // namespace velmora::sim
