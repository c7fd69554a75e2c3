#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the ImageScanView view.
class ImageScanController : public ViewController {
public:
  void OpenScanHome();
};

} // namespace velmora
