/*
 * Records the camera feed for as long as a pointer is held and saves the result straight to the
 * gallery, with no permission check or preview. Pressing creates the clock, the recorder and the
 * camera input in that order, as the input refers to both others. Releasing takes them down and
 * lets the recorder finish its file asynchronously.
 */
#include "capture/RecordButton.h"

#include "capture/ButtonScreenRecord.h"
#include "capture/CapturePreviewController.h"
#include "core/AppServices.h"
#include "engine/World.h"
#include "platform/CameraFeed.h"
#include "platform/CameraInput.h"
#include "platform/GallerySaver.h"
#include "platform/Log.h"
#include "platform/RecordingClock.h"
#include "platform/Screen.h"
#include "platform/ScreenRecorder.h"

namespace velmora {

RecordButton::RecordButton() = default;
RecordButton::~RecordButton() = default;

void RecordButton::OnPointerDown(const engine::PointerEvent&) {
  app::Log().Info("Start Recording");
  platform::Services& services = GetWorld().Services();
  // A second press while a recorder exists is ignored, so the running recording is not replaced.
  if (recorder || !services.cameraFeed || !services.screenRecorder)
    return;
  clock = std::make_unique<platform::RecordingClock>(*services.cameraFeed);
  platform::RecorderSettings settings;
  settings.width = services.screen ? services.screen->Width() : 0;
  settings.height = services.screen ? services.screen->Height() : 0;
  // Frame rate, bit rate and key frame spacing are shared with ButtonScreenRecord. No audio format
  // is set, as no microphone is started here.
  settings.frameRate = ButtonScreenRecord::kFrameRate;
  settings.videoBitRate = ButtonScreenRecord::kVideoBitRate;
  settings.keyFrameInterval = ButtonScreenRecord::kKeyFrameInterval;
  std::string error;
  recorder = services.screenRecorder->CreateRecorder(settings, error);
  if (!recorder) {
    app::Log().Info("Cannot start recording: " + error);
    return;
  }
  cameraInput = std::make_unique<platform::CameraInput>(*services.cameraFeed, *recorder, *clock,
                                                        ButtonScreenRecord::kFrameRate);
}

void RecordButton::OnPointerUp(const engine::PointerEvent&) {
  app::Log().Info("Stop Recording");
  // The input refers to the clock and the recorder, so it must go first.
  cameraInput.reset();
  clock.reset();
  // After a failed start there is no recorder, and the release ends here.
  if (!recorder)
    return;
  // The callback shares ownership, so the recorder lives until its file is done. The gallery
  // pointer is read now so that the callback need not touch this button.
  std::shared_ptr<platform::VideoRecorder> finishing = std::move(recorder);
  platform::GallerySaver* gallery = GetWorld().Services().gallery.get();
  finishing->Finish([finishing, gallery](std::optional<std::string> path) mutable {
    finishing.reset();
    if (!path)
      return;
    app::Log().Info("Saved recording to: " + *path);
    if (gallery)
      gallery->SaveVideo(*path, CapturePreviewController::kAlbum, "Test", {});
  });
}

} // namespace velmora
