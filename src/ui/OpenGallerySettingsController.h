#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the OpenGallerySettingsView view.
class OpenGallerySettingsController : public ViewController {
public:
};

} // namespace velmora
