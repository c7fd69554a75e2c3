#pragma once

#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"

#include <string_view>

namespace velmora {

// What an exhibition marker's reference-image name stands for. Names are case-sensitive value names:
// "Monument22_Pedestal" to "Monument24_Pedestal" are pedestals, a monument's name is a sticker, a wall
// animation's name is a wall canvas; anything else (a suffixed name too) is no marker of ours.
struct MarkerName {
  enum class Kind { None, Pedestal, Sticker, Wall };

  Kind kind = Kind::None;
  Monuments monument = Monuments::None;
  VerticalWallAnimation animation = VerticalWallAnimation::None;

  static MarkerName Parse(std::string_view name);
};

} // namespace velmora
