#pragma once

namespace velmora::platform {

// The display the application draws on, and the vertical field of view of the camera picture shown on it.
class Screen {
public:
  virtual ~Screen() = default;

  virtual int Width() const = 0;  // pixels
  virtual int Height() const = 0; // pixels
  virtual float Dpi() const = 0;
  // Vertical field of view of the device camera, in degrees; the AR camera's projection uses it.
  virtual float VerticalFieldOfView() const = 0;
};

} // namespace velmora::platform
