#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the BrowseOuter view.
class OuterBrowseController : public ViewController {
public:
  // Rewinds the bar's narration; the bar has no narration player yet, so there is nothing to rewind.
  void ResetNarration() {}
};

} // namespace velmora
