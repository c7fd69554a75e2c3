#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the SettingsView view.
class SettingsMenuViewController : public ViewController {
public:
};

} // namespace velmora
