#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

namespace velmora::engine {
class Button;
}
namespace velmora::platform {
class CameraInput;
class Microphone;
class RecordingClock;
class VideoRecorder;
} // namespace velmora::platform

namespace velmora {

class RecordButtonViewController;

// The home screen's capture button: a tap shorter than the hold time takes a screenshot, a longer press
// records the AR view with microphone sound for as long as the finger stays down. The pointer handlers
// only note whether the button is held; a per-frame state machine does the rest. Every capture ends in
// a preview view, which replaces the home view and so this button.
class ButtonScreenRecord : public engine::Component, public engine::IPointerHandler {
public:
  enum class RecordButtonState : std::int32_t {
    Idle,
    Screenshot,
    CheckPermission,
    RequestPermission,
    ShowModal,
    Recording,
  };

  static constexpr double kHoldSeconds = 0.5;
  static constexpr int kFrameRate = 30;
  static constexpr int kVideoBitRate = 5909760;
  static constexpr double kKeyFrameInterval = 3.0;

  ButtonScreenRecord();
  ~ButtonScreenRecord() override;

  // Stores the state, tints the button for it and logs it. The microphone-settings view sets Recording.
  void SetRecordButtonState(RecordButtonState state);
  RecordButtonState GetRecordButtonState() const { return currentState; }
  bool GetIsMicrophonePermissionGranted() const;

  void TakeScreenshot();
  void StartRecording();
  void StopRecording();

  // --- IPointerHandler
  unsigned HandledPointerEvents() const override {
    return engine::PointerEventKind::Down | engine::PointerEventKind::Up;
  }
  void OnPointerDown(const engine::PointerEvent&) override { isPressed = true; }
  void OnPointerUp(const engine::PointerEvent&) override { isPressed = false; }

  // Read by the state snapshot and tests.
  bool IsPressed() const { return isPressed; }
  bool IsRecording() const { return isRecording; }
  bool HasReturnedFromModal() const { return hasReturnedFromModal; }
  bool ApplicationLeftFocus() const { return applicationLeftFocus; }
  bool ApplicationLeftFocusWhileRecording() const { return applicationLeftFocusWhileRecording; }
  bool VideoFinishedRecording() const { return videoFinishedRecording; }
  int Minutes() const { return minutes; }
  int Seconds() const { return seconds; }

protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnFocusChanged(bool hasFocus) override;
  void OnDestroyed() override;

private:
  void StateActions();
  void NextStateAssignment();
  void SetLockupAlpha(float alpha);
  engine::Routine ButtonPressLogic();
  engine::Routine StartUpdatingTimestamp();
  engine::Routine ShowRequestPermissionPrompt();
  // Ends the camera input and the microphone; the recorder is left to finish.
  void ReleaseInputs();

  std::unique_ptr<platform::VideoRecorder> recorder;
  std::unique_ptr<platform::RecordingClock> clock;
  std::unique_ptr<platform::CameraInput> cameraInput;
  platform::Microphone* audioDevice = nullptr;
  engine::Ref<RecordButtonViewController> recordView;
  engine::Ref<engine::Button> button;
  glm::vec4 selectionColor{0.2f, 0.83922f, 0.6f, 1.0f};
  bool applicationLeftFocus = false;
  bool applicationLeftFocusWhileRecording = false;
  bool isPressed = false;
  bool videoFinishedRecording = false;
  bool hasReturnedFromModal = false;
  bool isRecording = false;
  bool stopped = false; // StopRecording ran for this recording
  int minutes = 0;
  int seconds = 0;
  int nextMinuteTime = 60;
  RecordButtonState currentState = RecordButtonState::Idle;
};

std::string_view ToString(ButtonScreenRecord::RecordButtonState state);

} // namespace velmora
