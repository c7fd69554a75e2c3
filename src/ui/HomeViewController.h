#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the HomeView view.
class HomeViewController : public ViewController {
public:
};

} // namespace velmora
