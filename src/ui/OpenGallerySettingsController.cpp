/*
 * Passes a refusal of gallery access on to whichever capture views are open.
 */
#include "ui/OpenGallerySettingsController.h"

#include "capture/ScreenRecViewController.h"
#include "capture/ScreenshotViewController.h"
#include "engine/ui/Button.h"
#include "ui/ViewManager.h"

namespace velmora {

void OpenGallerySettingsController::OnCreated() {
  ViewController::OnCreated();
  // The two views are checked independently, so either may be absent. The handler captures nothing
  // and uses no member of this view, which those calls close.
  denyButton = BindButton("denyButton", [] {
    ViewManager& views = ViewManager::instance();
    if (ScreenshotViewController* screenshot = views.GetUI_Screenshot())
      screenshot->DenyButtonPressed();
    if (ScreenRecViewController* recording = views.GetUI_ScreenRec())
      recording->DenyButtonPressed();
  });
  SetButtonOnClickSFX(denyButton.Get());
}

} // namespace velmora
