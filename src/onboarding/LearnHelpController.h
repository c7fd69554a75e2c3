#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the LearnHelp view.
class LearnHelpController : public ViewController {
public:
};

} // namespace velmora
