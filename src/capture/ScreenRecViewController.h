#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the ScreenRecordView view.
class ScreenRecViewController : public ViewController {
public:
  // The user declined gallery access; the save flow that reacts to it is not built yet.
  void DenyButtonPressed() {}
};

} // namespace velmora
