#pragma once

#include "engine/Component.h"

namespace velmora::engine {

// Clips the elements under it to its object's rectangle: outside it they are neither drawn nor hit by
// pointer raycasts. showMaskGraphic false hides the mask's own graphic (it still catches raycasts).
class Mask : public Component {
public:
  bool showMaskGraphic = true;
};

} // namespace velmora::engine
