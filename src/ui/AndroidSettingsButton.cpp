/*
 * Connects a button's click to the opening of the application's page in the system settings.
 */
#include "ui/AndroidSettingsButton.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/ApplicationDetailsSettings.h"

namespace velmora {

// A button assigned beforehand is kept; otherwise the object's own is used, and without either
// nothing is bound.
void AndroidSettingsButton::OnFirstFrame() {
  if (!button)
    button = Object().GetComponent<engine::Button>();
  if (button)
    button->onClick.Subscribe(this, [] { shell::OpenApplicationDetailsSettings(); });
}

} // namespace velmora
