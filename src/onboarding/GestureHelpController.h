#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the GestureHelp view.
class GestureHelpController : public ViewController {
public:
};

} // namespace velmora
