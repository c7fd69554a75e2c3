#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the Utilities view.
class UtilitiesViewController : public ViewController {
public:
  void ToggleLearnEditToggler(bool isOn);
  void ToggleResetARButton(bool isOn);
};

} // namespace velmora
