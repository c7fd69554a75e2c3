#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the NavigationView view.
class NavigationViewController : public ViewController {
public:
};

} // namespace velmora
