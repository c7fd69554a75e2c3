#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the EditModeView view.
class EditModeController : public ViewController {
public:
  void ToggleModelEditing(bool isOn);
};

} // namespace velmora
