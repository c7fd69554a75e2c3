/*
 * Gives the template path for a wall animation value; None and unlisted values get a shared empty
 * string, so the returned reference outlives the call.
 */
#include "catalogue/AnimationData.h"

namespace velmora {

const std::string& AnimationData::TemplateFor(VerticalWallAnimation animation) const noexcept {
  static const std::string none;
  switch (animation) {
  case VerticalWallAnimation::Monument22Canvas: return Monument22Animation;
  case VerticalWallAnimation::Monument23Canvas: return Monument23Animation;
  case VerticalWallAnimation::Monument24Canvas: return Monument24Animation;
  case VerticalWallAnimation::None: break;
  }
  return none;
}

} // namespace velmora
