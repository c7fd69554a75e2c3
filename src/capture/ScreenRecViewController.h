#pragma once

#include "capture/CapturePreviewController.h"

#include <memory>

namespace velmora::engine {
class Image;
}
namespace velmora::platform {
class VideoPlayer;
struct Picture;
} // namespace velmora::platform

namespace velmora {

// The recording preview: the video playing full screen (the application's own sounds silent meanwhile),
// with Pause and Play, Exit, Share and Save.
class ScreenRecViewController : public CapturePreviewController {
public:
  engine::Ref<engine::Button> ExitButton;
  engine::Ref<engine::Button> ShareButton;
  engine::Ref<engine::Button> SaveButton;
  engine::Ref<engine::Button> PauseButton;
  engine::Ref<engine::Button> PlayButton;
  engine::Ref<engine::Image> raw;
  std::shared_ptr<platform::Picture> rt; // what the player draws into, shown by `raw`
  std::unique_ptr<platform::VideoPlayer> player;

  ScreenRecViewController();
  ~ScreenRecViewController() override;

  void OnClickExit();
  void OnClickShare();
  void onClickSave();
  void onClickPause();
  void onClickPlay();
  void CreateRenderTexture();

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  std::string CaptureFile() const override;
  std::string_view GalleryName() const override { return "Velmora Recording"; }
  bool IsVideo() const override { return true; }
  void LogSaveEvent() override;
  void LogShareEvent() override;

private:
  void ShowFrame();
};

} // namespace velmora
