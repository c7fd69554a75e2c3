#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the BrowseView view.
class BrowseViewController : public ViewController {
public:
  // The card's slides and sections are not built yet; these do nothing for now.
  void TweenToBottom() {}
  void SetAllScrollRectToStart(int /*exceptIndex*/) {}
  void TweenBackgroundOpactity(int /*cardIndex*/) {}
};

} // namespace velmora
