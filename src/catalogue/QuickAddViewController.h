#pragma once

#include "catalogue/ButtonQuickAdd.h"
#include "catalogue/QuickAddState.h"
#include "engine/Ref.h"
#include "engine/input/SwipeGesture.h"
#include "ui/ViewController.h"

#include <vector>

namespace velmora::engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace velmora::engine

namespace velmora {

// The quick-add picker: a sheet sliding up over the camera view with one button per monument and, during
// a live event, the event's featured monuments on top. Choosing a monument whose content is present hands
// over to placement; a hold on a button switches to delete mode.
class QuickAddViewController : public ViewController {
public:
  static constexpr float kSheetHiddenOffset = -4448.0f;
  static constexpr float kSlideSeconds = 0.5f;

  engine::Ref<engine::SceneObject> mainCanvas;
  engine::Ref<engine::Image> downSwipeHitbox;
  std::vector<engine::Ref<ButtonQuickAdd>> buttonQuickAdds;
  // 0 add, 1 download, 2 downloading / cancel, 3 delete.
  std::vector<engine::Ref<engine::Image>> IconSprites;
  engine::Ref<engine::Button> backgroundbutton;
  QuickAddSelectMode selectionMode = QuickAddSelectMode::AddToSceneMode;
  engine::Ref<engine::SceneObject> DeleteModeUniversal;
  engine::Ref<engine::Button> DeleteModDoneButton;
  std::vector<engine::Ref<ButtonQuickAdd>> EventFeaturedMonumentList;
  engine::Ref<engine::SceneObject> _ViewMonumentsContainer;
  engine::Ref<engine::SceneObject> _KeepExploringContainer;
  engine::Ref<engine::Text> _KeepExploringContainerHeader;

  void ChangeSelectMode(QuickAddSelectMode mode);
  void UpdateQuickAddButtons();
  void RefreshMonumentButtonsVisibility();
  void SwipeUpAnimation();
  void SwipeDownAnimationOnCancel();
  void SwipeDownAnimationOnChoose();
  void SetOnboardingState() override {}

  // The picker's icon image for a button's action icon; nullptr when the layout lacks it.
  engine::Image* Icon(ButtonQuickAdd::ActionIcon icon) const;

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  void SetBackgroundShown(bool shown);
  // Moves the sheet to `offset` over the slide time and then runs `done`.
  void SlideSheet(float offset, std::function<void()> done);
  void SlideDown(bool chosen);

  engine::SwipeGesture swipe_;
  bool swipeStartedOnHitbox_ = false;
};

} // namespace velmora
