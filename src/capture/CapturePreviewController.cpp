/*
 * Takes a finished capture through the gallery's write permission to a saved file, and reports the
 * result with a timed banner. Save branches on the current permission: granted writes at once,
 * undecided asks, and denied starts a delayed check that repeats itself. Each way that ends in a
 * grant meets in PermissionGranted, where the subclass supplies the file, its name and its kind.
 * Gallery answers arrive through callbacks that hold a reference to the view and test it, since
 * the view may have closed meanwhile.
 */
#include "capture/CapturePreviewController.h"

#include "core/AppServices.h"
#include "engine/World.h"
#include "platform/GallerySaver.h"
#include "platform/Log.h"
#include "platform/ShareSheet.h"
#include "ui/ViewManager.h"

#include <filesystem>

namespace velmora {

namespace {

using platform::PermissionState;

platform::GallerySaver* Gallery(engine::World& world) { return world.Services().gallery.get(); }

} // namespace

void CapturePreviewController::OnCreated() {
  ViewController::OnCreated();
  saveMessage = Element("saveMessage");
  unsaveMessage = Element("unsaveMessage");
  if (saveMessage)
    saveMessage->SetActive(false);
  if (unsaveMessage)
    unsaveMessage->SetActive(false);
}

void CapturePreviewController::Save() {
  platform::GallerySaver* gallery = Gallery(GetWorld());
  if (!gallery) {
    app::Log().Info("This device has no photo gallery");
    return;
  }
  switch (gallery->CheckWritePermission()) {
  case PermissionState::Denied:
    app::Log().Info("Permission Denied");
    PermissionDenied();
    break;
  case PermissionState::Granted:
    app::Log().Info("Permission Granted");
    PermissionGranted();
    break;
  case PermissionState::ShouldAsk:
    app::Log().Info("Permission Should Ask");
    PermissionShouldAsk();
    break;
  }
}

void CapturePreviewController::PermissionShouldAsk() {
  app::Log().Info("In Permission Should Ask");
  AskForPermission();
}

// The request is answered asynchronously here; "ask me again" asks again, as the blocking loop would.
void CapturePreviewController::AskForPermission() {
  platform::GallerySaver* gallery = Gallery(GetWorld());
  if (!gallery)
    return;
  engine::Ref<CapturePreviewController> self = this;
  gallery->RequestWritePermission([self](PermissionState answer) {
    CapturePreviewController* view = self.Get();
    if (!view)
      return; // the view was left while the dialog was up
    switch (answer) {
    case PermissionState::ShouldAsk:
      app::Log().Info("Permission Should Ask");
      app::Log().Info("In Permission Should Ask");
      view->AskForPermission();
      break;
    case PermissionState::Granted:
      app::Log().Info("Permission Granted");
      view->PermissionGranted();
      break;
    case PermissionState::Denied:
      app::Log().Info("Permission Denied");
      view->PermissionDenied();
      break;
    }
  });
}

void CapturePreviewController::PermissionGranted() {
  app::Log().Info("In Permission Granted");
  platform::GallerySaver* gallery = Gallery(GetWorld());
  if (!gallery)
    return;
  engine::Ref<CapturePreviewController> self = this;
  // The result is logged even if the view has closed; the analytics event and the banner need the
  // view and are then skipped.
  auto done = [self](bool success, const std::string& savedPath) {
    app::Log().Info(std::string("Media save result: ") + (success ? "True" : "False") + " " + savedPath);
    CapturePreviewController* view = self.Get();
    if (!view)
      return;
    if (success) {
      view->LogSaveEvent();
      view->ShowSaveMessage();
    } else {
      view->ShowUnsaveMessage();
    }
  };
  if (IsVideo())
    gallery->SaveVideo(CaptureFile(), kAlbum, GalleryName(), std::move(done));
  else
    gallery->SaveImage(CaptureFile(), kAlbum, GalleryName(), std::move(done));
}

void CapturePreviewController::PermissionDenied() {
  app::Log().Info("In Permission Denied");
  // The first check comes after a delay, so the settings view appears about two seconds after the
  // refusal, not at once.
  StartRoutine(WhileGalleryPermissionsAreDenied());
}

// One pass of a polling loop that goes on by starting itself again. Denied at 0 s, it checks at 2
// s, 4 s and so on; a grant made at 5 s is noticed at 6 s, when the settings view closes and the
// save goes ahead. A permission that must be asked for again ends the loop without a save.
engine::Routine CapturePreviewController::WhileGalleryPermissionsAreDenied() {
  co_await engine::WaitSeconds(kDeniedCheckSeconds);
  platform::GallerySaver* gallery = Gallery(GetWorld());
  if (!gallery)
    co_return;
  switch (gallery->CheckWritePermission()) {
  case PermissionState::Granted:
    ViewManager::instance().UnloadOpenGallerySettingsView();
    // This loop is the only one running (each check starts the next), so ending here ends the loop.
    PermissionGranted();
    co_return;
  case PermissionState::Denied:
    ViewManager::instance().LoadOpenGallerySettingsView();
    StartRoutine(WhileGalleryPermissionsAreDenied());
    co_return;
  case PermissionState::ShouldAsk: co_return;
  }
}

void CapturePreviewController::DenyButtonPressed() {
  app::Log().Info("Deny Button Pressed");
  // Ends the permission check, which would otherwise bring the settings view back within two
  // seconds.
  StopAllRoutines();
  // A banner whose routine just stopped goes too.
  for (engine::SceneObject* banner : {saveMessage.Get(), unsaveMessage.Get()})
    if (banner)
      banner->SetActive(false);
  // The stopped routines can no longer clear these flags. Left set, the unsave flag would make
  // ShowUnsaveMessage below return without showing anything.
  saveBannerShowing_ = unsaveBannerShowing_ = false;
  ViewManager::instance().UnloadOpenGallerySettingsView();
  ShowUnsaveMessage();
}

void CapturePreviewController::ShowSaveMessage() {
  // A second request while the banner is up is dropped and does not extend it: shown at 0 s and
  // requested again at 1.5 s, it still goes at 2 s. A second routine would run its own timer on
  // the same object.
  if (saveBannerShowing_)
    return;
  saveBannerShowing_ = true;
  StartRoutine(ShowBanner(saveMessage));
}

void CapturePreviewController::ShowUnsaveMessage() {
  if (unsaveBannerShowing_)
    return;
  unsaveBannerShowing_ = true;
  StartRoutine(ShowBanner(unsaveMessage));
}

engine::Routine CapturePreviewController::ShowBanner(engine::Ref<engine::SceneObject> banner) {
  // Settled before the wait, because the banner reference may be empty afterwards and the right
  // flag must still be cleared.
  const bool isSave = banner == saveMessage.Get();
  if (banner)
    banner->SetActive(true);
  co_await engine::WaitSeconds(kBannerSeconds);
  if (banner)
    banner->SetActive(false);
  (isSave ? saveBannerShowing_ : unsaveBannerShowing_) = false;
}

void CapturePreviewController::Share(std::string_view what) {
  std::error_code ec;
  const std::string file = CaptureFile();
  // With the error code overload a failing file check does not throw; it counts as a missing file.
  if (file.empty() || !std::filesystem::exists(file, ec)) {
    app::Log().Info(std::string(what) + " share failed");
    return;
  }
  if (platform::ShareSheet* sheet = GetWorld().Services().shareSheet.get())
    sheet->Share(file, "", "");
  app::Log().Info("shared " + std::string(what));
  LogShareEvent();
}

} // namespace velmora
