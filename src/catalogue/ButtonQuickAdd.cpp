#include "catalogue/ButtonQuickAdd.h"

namespace velmora {

void ButtonQuickAdd::SetFigureToSelect(const std::string& name) {
  if (const auto monument = TryParse<Monuments>(name)) figureToSelect = *monument;
}

} // namespace velmora
