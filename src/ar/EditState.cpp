/*
 * Gives each edit state its name by value, so the table must keep the enumerator order.
 */
#include "ar/EditState.h"

#include "util/EnumNames.h"

#include <array>

namespace velmora {

std::string_view ToString(EditState state) {
  static constexpr std::array<std::string_view, 4> names = {"None", "Move", "Scale", "Rotate"};
  return util::NameByValue(names, state);
}

} // namespace velmora
