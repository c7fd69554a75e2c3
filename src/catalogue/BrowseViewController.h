#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the BrowseView view.
class BrowseViewController : public ViewController {
public:
  // Slides the card down; the card's slides are not built yet, so it does nothing for now.
  void TweenToBottom() {}
};

} // namespace velmora
