/*
 * Classifies a marker name by trying exact sticker, wall and pedestal names in turn; no match
 * leaves Kind::None.
 */
#include "ar/MarkerName.h"

namespace velmora {

MarkerName MarkerName::Parse(std::string_view name) {
  MarkerName parsed;
  // The enum's own None value is refused, so it never counts as a sticker.
  if (const auto monument = TryParse<Monuments>(name); monument && *monument != Monuments::None) {
    parsed.kind = Kind::Sticker;
    parsed.monument = *monument;
  } else if (const auto animation = TryParse<VerticalWallAnimation>(name);
             animation && *animation != VerticalWallAnimation::None) {
    parsed.kind = Kind::Wall;
    parsed.animation = *animation;
  } else if (name == "Monument22_Pedestal" || name == "Monument23_Pedestal" ||
             name == "Monument24_Pedestal") {
    parsed.kind = Kind::Pedestal;
    // "Monument22_Pedestal" is cut at index 10 to "Monument22". The result is dereferenced
    // unchecked, so the three monuments listed above must stay parseable.
    parsed.monument = *TryParse<Monuments>(name.substr(0, name.find('_')));
  }
  return parsed;
}

} // namespace velmora
