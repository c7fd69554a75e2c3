/*
 * Names placement states for the log.
 */
#include "ar/PlacementState.h"

#include "util/EnumNames.h"

#include <array>

namespace velmora {

std::string_view ToString(PlacementState state) {
  // Looked up by enumerator value, so the order must match the enum.
  static constexpr std::array<std::string_view, 6> names = {
      "placingVisible", "placingInvisible", "placed", "editMove", "editRotate", "editScale"};
  return util::NameByValue(names, state);
}

} // namespace velmora
