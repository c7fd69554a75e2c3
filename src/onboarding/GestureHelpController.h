#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the GestureHelp view.
class GestureHelpController : public ViewController {
public:
  // The sheet's slides; the slide animations are not built yet, so each does nothing for now.
  void QuestionButtonClick() {}
  void SwipeUpAnimation() {}
  void SwipeDownAnimation() {}
};

} // namespace velmora
