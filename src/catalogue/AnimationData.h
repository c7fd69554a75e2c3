#pragma once

#include <string>

#include "catalogue/VerticalWallAnimation.h"

namespace velmora {

// The templates (content-relative paths) of the three wall animations.
struct AnimationData {
  std::string Monument22Animation;
  std::string Monument23Animation;
  std::string Monument24Animation;

  // The template for a wall animation value; empty for None.
  const std::string& TemplateFor(VerticalWallAnimation animation) const noexcept;
};

} // namespace velmora
