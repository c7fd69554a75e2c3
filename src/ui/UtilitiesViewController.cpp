#include "ui/UtilitiesViewController.h"

namespace velmora {

void UtilitiesViewController::ToggleLearnEditToggler(bool /*isOn*/) {}
void UtilitiesViewController::ToggleResetARButton(bool /*isOn*/) {}

} // namespace velmora
