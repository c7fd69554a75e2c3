#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the BrowseOuter view.
class OuterBrowseController : public ViewController {
public:
};

} // namespace velmora
