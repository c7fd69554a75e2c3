#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

namespace velmora {

// Shown when the camera permission is missing; its settings button opens the system settings.
class OpenPhoneSettingsController : public ViewController {
public:
  engine::Ref<engine::Button> _closeButton;

protected:
  void OnCreated() override;
};

} // namespace velmora
