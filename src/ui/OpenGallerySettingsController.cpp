#include "ui/OpenGallerySettingsController.h"

#include "engine/ui/Button.h"
#include "ui/ShellNeighbours.h"

namespace velmora {

void OpenGallerySettingsController::OnCreated() {
  ViewController::OnCreated();
  denyButton = BindButton("denyButton", [] { shell::DenyGalleryOnCaptureViews(); });
  SetButtonOnClickSFX(denyButton.Get());
}

} // namespace velmora
