#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the OpenPhoneSettingsView view.
class OpenPhoneSettingsController : public ViewController {
public:
};

} // namespace velmora
