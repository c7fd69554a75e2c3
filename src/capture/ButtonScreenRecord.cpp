/*
 * Runs the capture button as a state machine: pointer handlers set one flag, and each frame first
 * acts on the current state, then picks the next. A press goes from Idle to Screenshot and starts
 * a hold timer. Release before it ends takes a screenshot; otherwise the timer moves on to the
 * microphone check, which leads to recording, a permission request or the settings view. While
 * recording, the camera input and the microphone feed one recorder by one shared clock. Stopping
 * ends those inputs before the recorder finishes its file.
 */
#include "capture/ButtonScreenRecord.h"

#include "capture/RecordButtonViewController.h"
#include "capture/ScreenshotViewController.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "onboarding/TutorialViewController.h"
#include "platform/CameraFeed.h"
#include "platform/CameraInput.h"
#include "platform/Log.h"
#include "platform/Microphone.h"
#include "platform/Permissions.h"
#include "platform/RecordingClock.h"
#include "platform/Screen.h"
#include "platform/ScreenRecorder.h"
#include "ui/ViewManager.h"

#include <array>
#include <cstdio>

namespace velmora {

namespace {

using State = ButtonScreenRecord::RecordButtonState;

// Indexed by the enum's value, so the order here must follow RecordButtonState.
constexpr std::array<std::string_view, 6> kStateNames = {
    "Idle", "Screenshot", "CheckPermission", "RequestPermission", "ShowModal", "Recording"};

constexpr std::string_view kMicrophoneEnabled = "Microphone has been enabled. Try recording again.";
constexpr std::string_view kMicrophoneNotEnabled =
    "Microphone has not been enabled. You can enable Microphone access from the Velmora app settings at any "
    "time. Try recording again.";

ViewManager& ViewMgr() { return ViewManager::instance(); }
ApplicationManager& App() { return ApplicationManager::instance(); }

} // namespace

std::string_view ToString(ButtonScreenRecord::RecordButtonState state) {
  const auto index = static_cast<std::size_t>(state);
  return index < kStateNames.size() ? kStateNames[index] : std::string_view("?");
}

// The constructor and destructor are defined here because the header only forward-declares the
// types its unique_ptr members own.
ButtonScreenRecord::ButtonScreenRecord() = default;
ButtonScreenRecord::~ButtonScreenRecord() = default;

void ButtonScreenRecord::OnCreated() {
  button = Object().GetComponent<engine::Button>();
  recordView = Object().GetComponentInParent<RecordButtonViewController>();
  if (!recordView)
    app::Log().Info("ensure " + Object().Name() + " has a HomeViewController as its parent");
}

void ButtonScreenRecord::OnDestroyed() {
  // A recording that never reached its finish (the view went away) still closes its file.
  ReleaseInputs();
}

void ButtonScreenRecord::SetRecordButtonState(RecordButtonState state) {
  currentState = state;
  // The three permission states set no color, so the button keeps the tint of the state before
  // them.
  engine::Image* image = button ? button->Object().GetComponent<engine::Image>() : nullptr;
  if (image) {
    if (state == State::Recording)
      image->color = {1.0f, 0.0f, 0.0f, 1.0f};
    else if (state == State::Screenshot)
      image->color = selectionColor;
    else if (state == State::Idle)
      image->color = {1.0f, 1.0f, 1.0f, 1.0f};
  }
  app::Log().Info("[Screen Rec Button State] : " + std::string(ToString(state)));
}

bool ButtonScreenRecord::GetIsMicrophonePermissionGranted() const {
  platform::Permissions* permissions = app::Permissions();
  return permissions && permissions->HasPermission(platform::MicrophonePermission);
}

void ButtonScreenRecord::OnFrame() {
  // Actions must run before the transition. On a release in Screenshot, StateActions takes the
  // picture and NextStateAssignment then returns to Idle; in the other order the state would
  // already be Idle and the picture would be lost.
  StateActions();
  NextStateAssignment();
  if (App().isDoneTakingScreenshot)
    SetLockupAlpha(0.0f);
}

void ButtonScreenRecord::StateActions() {
  switch (currentState) {
  case State::Idle:
    // The transition in the same frame leaves Idle, so one press starts one hold timer.
    if (isPressed && !videoFinishedRecording)
      StartRoutine(ButtonPressLogic());
    break;
  case State::Screenshot:
    if (!isPressed) {
      // Cleared first, or the flag left by an earlier screenshot would make OnFrame hide the
      // lockup again at once.
      App().isDoneTakingScreenshot = false;
      TakeScreenshot();
    }
    break;
  case State::CheckPermission: break;
  case State::RequestPermission:
    if (hasReturnedFromModal) {
      StartRoutine(ShowRequestPermissionPrompt());
      // Idle takes a set isPressed for a new press, so it is cleared before the state returns
      // there.
      isPressed = false;
    } else if (!App().UserHasRequestedMicPermissions()) {
      App().RequestMicPermissions();
      isPressed = false;
    }
    break;
  // Lasts a single frame, since NextStateAssignment goes straight back to Idle; the view is
  // therefore loaded once.
  case State::ShowModal:
    ViewMgr().LoadOpenMicrophoneSettingsView();
    isPressed = false;
    break;
  case State::Recording:
    // isRecording limits the start to one call while the finger stays down, and lets a release
    // stop only what was started.
    if (isPressed && !isRecording) {
      StartRecording();
      isRecording = true;
    } else if (!isPressed && isRecording) {
      videoFinishedRecording = true;
      StopRecording();
    }
    break;
  }
}

void ButtonScreenRecord::NextStateAssignment() {
  switch (currentState) {
  case State::Idle:
    if (isPressed && !videoFinishedRecording)
      SetRecordButtonState(State::Screenshot);
    break;
  // This switch leaves Screenshot only on release. The way on to CheckPermission is the timer in
  // ButtonPressLogic.
  case State::Screenshot:
    if (!isPressed)
      SetRecordButtonState(State::Idle);
    break;
  // Decided in one frame: granted goes to Recording, refused after an earlier request to
  // ShowModal, and never requested to RequestPermission.
  case State::CheckPermission:
    if (GetIsMicrophonePermissionGranted())
      SetRecordButtonState(State::Recording);
    else if (App().UserHasRequestedMicPermissions())
      SetRecordButtonState(State::ShowModal);
    else
      SetRecordButtonState(State::RequestPermission);
    break;
  case State::RequestPermission:
    if (hasReturnedFromModal)
      SetRecordButtonState(State::Idle);
    break;
  case State::ShowModal: SetRecordButtonState(State::Idle); break;
  case State::Recording:
    if (!isPressed)
      SetRecordButtonState(State::Idle);
    break;
  }
}

void ButtonScreenRecord::SetLockupAlpha(float alpha) {
  if (engine::CanvasGroup* lockup = App().Lockup.Get())
    lockup->alpha = alpha;
}

engine::Routine ButtonScreenRecord::ButtonPressLogic() {
  videoFinishedRecording = false;
  if (TutorialViewController* tutorial = ViewMgr().GetUI_Tutorial())
    tutorial->isRecordButtonPressed = true;
  // Resumes only if the press outlasts the wait, because TakeScreenshot stops all routines on an
  // early release.
  co_await engine::WaitSeconds(kHoldSeconds);
  SetRecordButtonState(State::CheckPermission);
}

void ButtonScreenRecord::TakeScreenshot() {
  // Ends the pending hold timer. After a release at 0.3 s it would otherwise fire at 0.5 s and
  // move the state to CheckPermission.
  StopAllRoutines();
  SetLockupAlpha(1.0f);
  ViewMgr().LoadScreenshotView();
  if (ScreenshotViewController* view = ViewMgr().GetUI_Screenshot())
    view->TakeScreenshot();
  ViewMgr().UnloadUtilitiesView();
}

void ButtonScreenRecord::StartRecording() {
  app::Log().Info("Start Recording");
  ViewMgr().ToggleHomeVisibility(false);
  ViewMgr().UnloadUtilitiesView();
  if (RecordButtonViewController* view = recordView.Get()) {
    view->ToggleTimestamp(true);
    minutes = 0;
    seconds = 0;
    StartRoutine(StartUpdatingTimestamp());
  }
  // Set before the early returns below, so that StopRecording still ends the timestamp routine and
  // hides the lockup when no recorder was created.
  stopped = false;
  platform::Services& services = GetWorld().Services();
  if (!services.cameraFeed || !services.screenRecorder) {
    app::Log().Info("This device cannot record the screen");
    return;
  }
  clock = std::make_unique<platform::RecordingClock>(*services.cameraFeed);
  audioDevice = services.microphone.get();

  platform::RecorderSettings settings;
  settings.width = services.screen ? services.screen->Width() : 0;
  settings.height = services.screen ? services.screen->Height() : 0;
  settings.frameRate = kFrameRate;
  // Without a microphone the audio format is zero and no samples are committed.
  settings.sampleRate = audioDevice ? audioDevice->SampleRate() : 0;
  settings.channels = audioDevice ? audioDevice->Channels() : 0;
  settings.videoBitRate = kVideoBitRate;
  settings.keyFrameInterval = kKeyFrameInterval;
  std::string error;
  recorder = services.screenRecorder->CreateRecorder(settings, error);
  if (!recorder) {
    app::Log().Info("Cannot start recording: " + error);
    return;
  }
  // The camera input and the microphone callback use the recorder and clock without owning them.
  // Both inputs must end before either object is destroyed or handed over.
  cameraInput = std::make_unique<platform::CameraInput>(*services.cameraFeed, *recorder, *clock, kFrameRate);
  if (audioDevice) {
    // Stamped with the recording's clock, not the device's own time, so sound and pictures agree.
    audioDevice->Start([target = recorder.get(), recordingClock = clock.get()](const float* samples,
                                                                               std::size_t frames, double) {
      target->CommitSamples(samples, frames, recordingClock->Timestamp());
    });
  }
}

// May run twice, from StopRecording and again from OnDestroyed: by then the input is empty and the
// device pointer null.
void ButtonScreenRecord::ReleaseInputs() {
  cameraInput.reset();
  if (audioDevice)
    audioDevice->Stop();
  audioDevice = nullptr;
}

void ButtonScreenRecord::StopRecording() {
  // Focus returning already stopped it: the release that follows must not stop it again.
  if (stopped)
    return;
  stopped = true;
  // While this is set, Idle ignores presses, so none starts another capture before the preview
  // appears.
  videoFinishedRecording = true;
  app::Log().Info("Stop Recording");
  StopAllRoutines();
  ReleaseInputs();
  // Nothing is captured any more; the preview replaces this button before anything could hide it.
  SetLockupAlpha(0.0f);
  if (!recorder)
    return;
  // The recorder lives until its file is complete; the button may be gone by then.
  std::shared_ptr<platform::VideoRecorder> finishing = std::move(recorder);
  // The microphone callback reads this clock, so it goes only after ReleaseInputs has stopped the
  // device.
  clock.reset();
  finishing->Finish([finishing](std::optional<std::string> path) mutable {
    finishing.reset();
    if (!path)
      return; // the recorder logged why
    // Only the managers are used from here on, no member of the button, as it may no longer exist.
    App().videoPath = *path;
    app::Log().Info("Saved recording to: " + *path);
    ViewMgr().LoadScreenRecView();
  });
}

// Never returns by itself; StopAllRoutines in StopRecording ends it. It counts its own wake-ups:
// the 60th turns 00:59 into 01:00, and the 75th gives 01:15.
engine::Routine ButtonScreenRecord::StartUpdatingTimestamp() {
  for (;;) {
    co_await engine::WaitSeconds(1.0);
    ++seconds;
    if (seconds == nextMinuteTime) {
      seconds = 0;
      ++minutes;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    if (RecordButtonViewController* view = recordView.Get())
      view->UpdateTimestamp(text);
  }
}

engine::Routine ButtonScreenRecord::ShowRequestPermissionPrompt() {
  co_await engine::WaitSeconds(0.5);
  RecordButtonViewController* view = recordView.Get();
  if (view)
    view->SetRecordPromptText(GetIsMicrophonePermissionGranted() ? kMicrophoneEnabled
                                                                 : kMicrophoneNotEnabled);
  if (view)
    view->ToggleRecordPrompt(true);
  co_await engine::WaitSeconds(3.0);
  // Fetched again because the view may have gone during the three-second wait.
  if ((view = recordView.Get())) {
    view->ToggleRecordPrompt(false);
    view->SetRecordPromptText("");
  }
}

// Acts on a loss of focus followed by its return, not on the loss alone. In Recording the return
// stops the capture. In RequestPermission it means the system dialog was answered, and the next
// frame reads hasReturnedFromModal to show the result and go back to Idle.
void ButtonScreenRecord::OnFocusChanged(bool hasFocus) {
  if (currentState == State::Recording) {
    if (!hasFocus) {
      applicationLeftFocusWhileRecording = true;
    } else if (applicationLeftFocusWhileRecording) {
      applicationLeftFocusWhileRecording = false;
      app::Log().Info("Application went out of focus while recording...");
      StopRecording();
    }
  } else if (currentState == State::RequestPermission) {
    if (!hasFocus) {
      applicationLeftFocus = true;
    } else if (applicationLeftFocus) {
      applicationLeftFocus = false;
      hasReturnedFromModal = true;
    }
  }
}

} // namespace velmora
