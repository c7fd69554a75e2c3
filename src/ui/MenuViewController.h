#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the MenuView view.
class MenuViewController : public ViewController {
public:
};

} // namespace velmora
