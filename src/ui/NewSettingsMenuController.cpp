/*
 * Binds the three setting switches and the back button of the settings page, then hands the
 * switches to MirrorSettingSwitches, which the page relies on for their behaviour.
 */
#include "ui/NewSettingsMenuController.h"

#include "engine/ui/Button.h"
#include "ui/ButtonToggle.h"
#include "ui/SettingSwitches.h"

namespace velmora {

void NewSettingsMenuController::OnCreated() {
  ViewController::OnCreated();
  _toggleVisualEditButton = Bind<ButtonToggle>("_toggleVisualEditButton");
  _toggleSpatialAudioButton = Bind<ButtonToggle>("_toggleSpatialAudioButton");
  _toggleAnimationsButton = Bind<ButtonToggle>("_toggleAnimationsButton");
  _backButton = BindButton("_backButton", [this] { DestroyThisView(); });
  // Must follow the bindings, since it receives plain pointers. All three have the same type, so
  // swapped arguments would still compile.
  MirrorSettingSwitches(*this, _toggleVisualEditButton.Get(), _toggleSpatialAudioButton.Get(),
                        _toggleAnimationsButton.Get());
}

} // namespace velmora
