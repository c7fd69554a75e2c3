#pragma once

#include "catalogue/Monuments.h"
#include "engine/Component.h"

#include <string>

namespace velmora {

// One monument's button in the quick-add picker.
class ButtonQuickAdd : public engine::Component {
public:
  Monuments figureToSelect = Monuments::None;
  bool isEventFeaturedMonument = false;
  std::string featCopy;
  std::string featImg;

  // Parses the text as a monument name; an unknown name leaves the button as it was.
  void SetFigureToSelect(const std::string& name);
  void SetFeatCopyAndFeatImg(const std::string& copy, const std::string& image) {
    featCopy = copy;
    featImg = image;
  }
};

} // namespace velmora
