#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the BrowseView view.
class BrowseViewController : public ViewController {
public:
};

} // namespace velmora
