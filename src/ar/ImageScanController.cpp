#include "ar/ImageScanController.h"

namespace velmora {

void ImageScanController::OpenScanHome() {}

} // namespace velmora
