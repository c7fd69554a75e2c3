/*
 * Makes a click on a button open the application's system settings page; a button assigned before
 * creation is kept, otherwise the object's own is used.
 */
#include "ui/ButtonOpenPhoneSettings.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/ApplicationDetailsSettings.h"

namespace velmora {

void ButtonOpenPhoneSettings::OnCreated() {
  if (!_button)
    _button = Object().GetComponent<engine::Button>();
  if (_button)
    _button->onClick.Subscribe(this, [] { shell::OpenApplicationDetailsSettings(); });
}

} // namespace velmora
