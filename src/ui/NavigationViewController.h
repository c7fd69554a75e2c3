#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

namespace velmora {

// The bar at the bottom: switches between the two working modes and opens the menu. The button of
// the current screen stands out; the others are faded.
class NavigationViewController : public ViewController {
public:
  static constexpr float kFadedOpacity = 0.3f;

  engine::Ref<engine::Button> _scanButton;
  engine::Ref<engine::Button> _placeButton;
  engine::Ref<engine::Button> _menuButton;

  void ToggleButtonFadeInOut(engine::Button* button, bool isFadeIn);
  void OnScanButtonClicked();
  void OnPlaceButtonClicked();
  void OnMenuButtonClicked();

protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

private:
  // Fades in `lit` and fades out the other two.
  void Highlight(engine::Button* lit);
};

} // namespace velmora
