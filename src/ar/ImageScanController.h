#pragma once

#include "ar/ImageScanState.h"
#include "catalogue/Monuments.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <string_view>

namespace velmora::engine {
class Button;
class Image;
class SpriteAnimation;
class Text;
} // namespace velmora::engine

namespace velmora {

// The scan view: one line telling the visitor what to do, following the scan's state (delayed for the
// keep-pointed hints), adapted to the surface in view and to how the phone is held; the download
// progress of exhibit content; the exit back to the scan home; and, when an exhibit's content cannot be
// downloaded, a plain message with a button to try again.
class ImageScanController : public ViewController {
public:
  static constexpr std::string_view MSG_POINT_CAMERA =
      "Point your phone's camera at a pedestal, canvas, or marker";
  static constexpr std::string_view MSG_MARKER_DETECTED = "Exhibit detected";
  static constexpr std::string_view MSG_MOVE_CLOSER_FURTHER_AWAY = "Try moving closer or further away";
  static constexpr std::string_view MSG_KEEP_CAMERA_POINTED_AT_PEDESTAL =
      "Point your camera at the top of the pedestal/marker and move closer or further away";
  static constexpr std::string_view MSG_KEEP_CAMERA_POINTED_AT_CANVAS =
      "Point your camera at the canvas/marker and move closer or further away";
  static constexpr std::string_view MSG_ACTIVATED = "Exhibit activated";
  static constexpr std::string_view MSG_MOVE_BACK = "Move back from the monument for the best experience";
  static constexpr std::string_view MSG_POINT_AT_PEDESTAL =
      "Point your camera at the top of the pedestal/marker and move closer";
  static constexpr std::string_view MSG_POINT_AT_CANVAS =
      "Point your camera at the canvas/marker and move closer or further away";
  static constexpr std::string_view MSG_CONTENT_UNAVAILABLE =
      "This exhibit couldn't be downloaded. Check your internet connection, then tap Try again and scan "
      "it once more.";
  static constexpr float kStateDelaySeconds = 2.0f;
  static constexpr int kLogoLoops = 10;

  engine::Ref<engine::Button> _exitButton;
  engine::Ref<engine::Text> _scanPromptText;
  engine::Ref<engine::Image> _blockerHeader;
  engine::Ref<engine::Image> _blockerFooter;
  engine::Ref<engine::SceneObject> _hintText;
  engine::Ref<engine::Text> _downloadPrompt;
  engine::Ref<engine::Text> _downloadProgressText;
  engine::Ref<engine::Image> _downloadLogoImage;
  // The logo frames come with the content, as a frame animation on the logo image.
  engine::Ref<engine::SpriteAnimation> _downloadLogos;
  engine::Ref<engine::Button> _retryButton;
  ImageScanState _currentScanState = ImageScanState::None;
  bool _isDownloadSpriteLoopStarted = false;
  bool _shouldUpdatePromptText = false;

  void SetCurrentScanState(ImageScanState stateToSet);
  ImageScanState GetCurrentScanState() const { return _currentScanState; }
  void UpdateScanViewUI(ImageScanState currentScanState);
  void UpdateScanStateMsgBasedOnOrientation() { _shouldUpdatePromptText = true; }
  void ToggleBlockerUI(bool isActive);
  void OnExitButtonClick();
  void OpenScanHome();
  void ToggleDownloadPrompt(bool isActive);
  void SetDownloadProgress(Monuments monument, std::int32_t percentProgress);
  void OnRetryButtonClick();
  std::string_view PromptText() const;

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  engine::Routine ChangeStateWithDelay(ImageScanState stateToSet, float delay);
  engine::Routine UpdateOrientationAfter(float delay);
  void UpdatePromptFromWhatIsInView();
  void ShowPrompt(std::string_view text);
  void ShowExit(bool isShown);
};

} // namespace velmora
