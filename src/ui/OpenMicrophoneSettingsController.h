#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the OpenMicrophoneSettingsView view.
class OpenMicrophoneSettingsController : public ViewController {
public:
};

} // namespace velmora
