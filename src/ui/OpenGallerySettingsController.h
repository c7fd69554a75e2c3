#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

namespace velmora {

// Shown by the capture save flows when gallery access is missing. Deny hands back to the capture
// views, which close this view and tell the user nothing was saved.
class OpenGallerySettingsController : public ViewController {
public:
  engine::Ref<engine::Button> denyButton;

protected:
  void OnCreated() override;
};

} // namespace velmora
