#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the PlacementView view.
class PlacementViewController : public ViewController {
public:
};

} // namespace velmora
