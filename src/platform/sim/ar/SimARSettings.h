#pragma once

namespace velmora::sim {

struct DeviceConfig;

// How the simulated AR tracking behaves: the device's screen and camera, and how quickly it finds things.
struct SimARSettings {
  int screenWidth = 1080;    // pixels
  int screenHeight = 2400;   // pixels
  float verticalFov = 60.0f; // degrees
  // A surface becomes a plane once it has been in view this long (seconds of frame time).
  double planeDetectionDelay = 0.5;
  // Nearer than this the camera sees nothing; beyond `detectionRange` it finds no surface and no marker.
  float nearDistance = 0.05f;
  float detectionRange = 10.0f;
  // Tracked markers are recognised up to this many times their larger printed side away.
  float markerRangePerSize = 12.0f;
  // ... and while their printed face turns towards the camera by at most this angle (degrees).
  float markerMaxViewAngle = 70.0f;
  // Jitter of a tracked marker's pose, as a phone's tracking has: up to a few millimetres and a fraction
  // of a degree, drawn from a generator seeded with `markerNoiseSeed`. Off by default.
  bool markerNoise = false;
  unsigned markerNoiseSeed = 1;
  float markerNoiseMetres = 0.003f;
  float markerNoiseDegrees = 0.3f;
};

// The settings of a simulated device: its screen and camera field of view, default detection.
SimARSettings ARSettingsFor(const DeviceConfig& device);

} // namespace velmora::sim
