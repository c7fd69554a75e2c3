#include "catalogue/QuickAddViewController.h"

namespace velmora {

void QuickAddViewController::OnCreated() {
  ViewController::OnCreated();
  for (ButtonQuickAdd* button : Object().GetComponentsInChildren<ButtonQuickAdd>(true)) {
    buttonQuickAdds.emplace_back(button);
    if (button->isEventFeaturedMonument) EventFeaturedMonumentList.emplace_back(button);
  }
}

} // namespace velmora
