#pragma once

#include "capture/CapturePreviewController.h"

namespace velmora::engine {
class Image;
}

namespace velmora {

class ScreenShot;

// The screenshot preview: the picture full screen, with Discard, Share and Save.
class ScreenshotViewController : public CapturePreviewController {
public:
  engine::Ref<engine::Button> ButtonDiscard;
  engine::Ref<engine::Button> ButtonShare;
  engine::Ref<engine::Button> ButtonSave;
  engine::Ref<ScreenShot> image; // the main camera's grabber
  engine::Ref<engine::Image> rawImage;

  // Hands the preview element to the camera's grabber and arms it.
  void TakeScreenshot();
  void OnClickExit();
  void OpenShareDialog();
  void SaveScreenshot();

protected:
  void OnCreated() override;
  void OnFirstFrame() override;

  std::string CaptureFile() const override;
  std::string_view GalleryName() const override { return "Velmora ScreenShot"; }
  bool IsVideo() const override { return false; }
  void LogSaveEvent() override;
  void LogShareEvent() override;
};

} // namespace velmora
