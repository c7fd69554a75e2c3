#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the ScreenshotView view.
class ScreenshotViewController : public ViewController {
public:
};

} // namespace velmora
