#include "ar/EditModeController.h"

namespace velmora {

void EditModeController::ToggleModelEditing(bool /*isOn*/) {}

} // namespace velmora
