#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the NewSettingsMenu view.
class NewSettingsMenuController : public ViewController {
public:
};

} // namespace velmora
