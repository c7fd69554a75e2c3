/*
 * Takes one picture from the camera feed and passes it on as a PNG named by the application's
 * photoPath, as the texture of `image`, and as a flag that the grab is done. TakeScreenshot only
 * registers a watch; the picture arrives later in Grab, which removes the watch again, so one
 * arming yields one picture. A `watch_` of 0 means that nothing is registered.
 */
#include "capture/ScreenShot.h"

#include "capture/ScreenshotViewController.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "platform/CameraFeed.h"
#include "platform/Files.h"
#include "platform/ImageWriter.h"
#include "platform/Log.h"
#include "ui/ViewManager.h"

namespace velmora {

ScreenShot::~ScreenShot() = default;

void ScreenShot::OnFirstFrame() {
  // A first target; ScreenshotViewController::TakeScreenshot puts its own element here before
  // arming.
  if (ScreenshotViewController* view = ViewManager::instance().GetUI_Screenshot())
    image = view->rawImage;
}

void ScreenShot::OnDestroyed() {
  // The watch's callbacks capture `this`, so they must not outlive the component.
  if (watch_ != 0)
    if (platform::CameraFeed* feed = GetWorld().Services().cameraFeed.get())
      feed->Unwatch(watch_);
  watch_ = 0;
}

void ScreenShot::TakeScreenshot() {
  takePicture = true;
  platform::CameraFeed* feed = GetWorld().Services().cameraFeed.get();
  // A second request while a watch is pending is served by that watch's picture.
  if (!feed || watch_ != 0)
    return;
  // The camera's picture of the next frame that is drawn, before the interface goes over it.
  watch_ = feed->Watch(
      platform::CameraFeed::Layer::Camera, [this](double) { return takePicture; },
      [this](const platform::Picture& picture, double) { Grab(picture); });
}

void ScreenShot::Grab(const platform::Picture& picture) {
  takePicture = false;
  if (platform::CameraFeed* feed = GetWorld().Services().cameraFeed.get())
    feed->Unwatch(watch_);
  watch_ = 0;
  // The element keeps the texture after this call, so it gets its own copy of the picture.
  auto texture = std::make_shared<const platform::Picture>(picture);

  ApplicationManager& app = ApplicationManager::instance();
  platform::Services& services = GetWorld().Services();
  if (services.files) {
    app.photoPath = (services.files->TemporaryCacheFolder() / kFileName).string();
    std::string error;
    if (!services.imageWriter)
      app::Log().Info("Screenshot not written: no image encoder");
    else if (!services.imageWriter->WritePng(app.photoPath, *texture, error))
      app::Log().Info("Screenshot not written: " + error);
  }
  if (engine::Image* target = image.Get()) {
    target->texture = texture;
    ++target->textureVersion;
    target->Object().SetActive(true);
  }
  // Reached even when the PNG could not be written, so code that waits for the flag is not held up
  // by a failed write.
  app.isDoneTakingScreenshot = true;
  // The button that would hide the lockup on seeing the flag went with the home view.
  if (engine::CanvasGroup* lockup = app.Lockup.Get())
    lockup->alpha = 0.0f;
}

} // namespace velmora
