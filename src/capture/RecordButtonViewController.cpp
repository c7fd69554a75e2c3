#include "capture/RecordButtonViewController.h"

namespace velmora {

void RecordButtonViewController::ToggleTimestamp(bool /*isOn*/) {}

} // namespace velmora
