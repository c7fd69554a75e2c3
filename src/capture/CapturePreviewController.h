#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

#include <string>
#include <string_view>

namespace velmora::engine {
class SceneObject;
}

namespace velmora {

// What the screenshot and the recording previews share: saving the capture into the gallery behind the
// write permission (a first-time request, a check every 2 s while it stays denied with the
// gallery-settings view up, the deny button), sharing it, and the saved and not-saved banners.
//
// A save counts (banner and analytics event) only once the gallery reports it written; a failed write
// shows the not-saved banner and leaves the capture where it is, so it can be saved again.
class CapturePreviewController : public ViewController {
public:
  static constexpr std::string_view kAlbum = "Velmora";
  static constexpr double kDeniedCheckSeconds = 2.0;
  static constexpr double kBannerSeconds = 2.0;

  engine::Ref<engine::SceneObject> saveMessage;
  engine::Ref<engine::SceneObject> unsaveMessage;

  void PermissionGranted();
  void PermissionShouldAsk();
  void PermissionDenied();
  engine::Routine WhileGalleryPermissionsAreDenied();
  // The user declined on the gallery-settings view.
  void DenyButtonPressed();
  void ShowSaveMessage();
  void ShowUnsaveMessage();

protected:
  void OnCreated() override;

  // The Save button: reads the permission and goes on by it.
  void Save();
  // Hands the capture to the share sheet; `what` names it in the log ("ScreenShot", "Recording").
  void Share(std::string_view what);

  virtual std::string CaptureFile() const = 0;
  virtual std::string_view GalleryName() const = 0; // the file name in the album
  virtual bool IsVideo() const = 0;
  virtual void LogSaveEvent() = 0;
  virtual void LogShareEvent() = 0;

private:
  void AskForPermission();
  engine::Routine ShowBanner(engine::Ref<engine::SceneObject> banner);
  bool saveBannerShowing_ = false;
  bool unsaveBannerShowing_ = false;
};

} // namespace velmora
