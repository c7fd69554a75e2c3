#pragma once

#include "catalogue/ButtonQuickAdd.h"
#include "engine/Ref.h"
#include "ui/ViewController.h"

#include <vector>

namespace velmora {

// The quick-add picker: the catalogue sheet with a button per monument and the event's featured ones.
class QuickAddViewController : public ViewController {
public:
  std::vector<engine::Ref<ButtonQuickAdd>> buttonQuickAdds;
  std::vector<engine::Ref<ButtonQuickAdd>> EventFeaturedMonumentList;

protected:
  void OnCreated() override;
};

} // namespace velmora
