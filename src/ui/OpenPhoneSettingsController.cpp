/*
 * Binds the close button so that it destroys this view, and gives it a click sound.
 */
#include "ui/OpenPhoneSettingsController.h"

#include "engine/ui/Button.h"

namespace velmora {

void OpenPhoneSettingsController::OnCreated() {
  ViewController::OnCreated();
  _closeButton = BindButton("_closeButton", [this] { DestroyThisView(); });
  SetButtonOnClickSFX(_closeButton.Get());
}

} // namespace velmora
