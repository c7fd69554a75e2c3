/*
 * Turns a modal state into its name through a table ordered like the enumeration.
 */
#include "ui/ModalState.h"

#include "util/EnumNames.h"

#include <array>

namespace velmora {

std::string_view ToString(ModalState state) {
  // Order and length must follow the enumerators: SaveExitGCA has value 4, so its name is the
  // fifth entry.
  static constexpr std::array<std::string_view, 6> names = {"Default",  "DeleteMonument", "ClearARSpace",
                                                            "ResetGCA", "SaveExitGCA",    "ProcessingGCA"};
  return util::NameByValue(names, state);
}

} // namespace velmora
