#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the RecordButtonView view.
class RecordButtonViewController : public ViewController {
public:
  void ToggleTimestamp(bool isOn);
};

} // namespace velmora
