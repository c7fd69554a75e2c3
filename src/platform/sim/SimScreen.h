/*
 * Reports the width, height, dpi and vertical field of view it was constructed with; nothing
 * changes them afterwards, so a different screen takes a new object.
 */
#pragma once

#include "platform/Screen.h"

namespace velmora::sim {

class SimScreen final : public platform::Screen {
public:
  SimScreen(int width, int height, float dpi, float verticalFieldOfView)
      : width_(width), height_(height), dpi_(dpi), fov_(verticalFieldOfView) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  float Dpi() const override { return dpi_; }
  float VerticalFieldOfView() const override { return fov_; }

private:
  int width_ = 0;
  int height_ = 0;
  float dpi_ = 0.0f;
  float fov_ = 0.0f;
};

} // namespace velmora::sim
