#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the PromptView view.
class PromptViewController : public ViewController {
public:
};

} // namespace velmora
