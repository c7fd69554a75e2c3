#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the YesNoModal view.
class YesNoModalViewController : public ViewController {
public:
};

} // namespace velmora
