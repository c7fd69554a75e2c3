/*
 * Ties the preview view to the ScreenShot component on the main camera. TakeScreenshot gives that
 * component the element to fill and arms it; the picture arrives later, without passing through
 * this class. The inherited Save and Share work from the file that CaptureFile names.
 */
#include "capture/ScreenshotViewController.h"

#include "audio/AudioManager.h"
#include "capture/ScreenShot.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"
#include "records/AnalyticsManager.h"

namespace velmora {

void ScreenshotViewController::OnCreated() {
  CapturePreviewController::OnCreated();
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  // Stays empty without a main camera or without a ScreenShot on it; the view still opens, but
  // TakeScreenshot then does nothing.
  image = camera ? camera->Object().GetComponent<ScreenShot>() : nullptr;
  if (!image)
    app::Log().Info("No screenshot image found on " + Object().Name());
  rawImage = Bind<engine::Image>("rawImage");
  ButtonDiscard = BindButton("ButtonDiscard", [this] { OnClickExit(); });
  ButtonShare = BindButton("ButtonShare", [this] { OpenShareDialog(); });
  ButtonSave = BindButton("ButtonSave", [this] { SaveScreenshot(); });
  SetButtonOnClickSFX(ButtonDiscard.Get());
  SetButtonOnClickSFX(ButtonShare.Get());
  SetButtonOnClickSFX(ButtonSave.Get());
}

// The shutter sound belongs to the view's first frame, not to TakeScreenshot, so arming another
// grab does not replay it.
void ScreenshotViewController::OnFirstFrame() { AudioManager::instance().PlaySFXScreenshot(); }

void ScreenshotViewController::TakeScreenshot() {
  ScreenShot* grabber = image.Get();
  if (!grabber)
    return;
  // Set before arming, because Grab reads the target when the picture arrives.
  grabber->image = rawImage;
  grabber->TakeScreenshot();
}

void ScreenshotViewController::OnClickExit() { ApplicationManager::instance().ExitScreenshot(); }

void ScreenshotViewController::OpenShareDialog() { Share("ScreenShot"); }

void ScreenshotViewController::SaveScreenshot() { Save(); }

// ScreenShot::Grab sets this path, so it names the current picture only once the grab has run.
std::string ScreenshotViewController::CaptureFile() const { return ApplicationManager::instance().photoPath; }

void ScreenshotViewController::LogSaveEvent() { AnalyticsManager::instance().LogEventSavePhoto(); }
void ScreenshotViewController::LogShareEvent() { AnalyticsManager::instance().LogEventSharePhoto(); }

} // namespace velmora
