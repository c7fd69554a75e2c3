/*
 * Names a plane alignment; any value but Vertical gives "Horizontal".
 */
#include "platform/ARPlane.h"

namespace velmora::platform {

std::string_view ToString(PlaneAlignment alignment) {
  return alignment == PlaneAlignment::Vertical ? "Vertical" : "Horizontal";
}

} // namespace velmora::platform
