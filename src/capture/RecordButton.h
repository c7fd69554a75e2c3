#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

#include <memory>

namespace velmora::platform {
class CameraInput;
class RecordingClock;
class VideoRecorder;
} // namespace velmora::platform

namespace velmora {

// A bare recorder button: down starts a silent recording of the main camera, up finishes it and saves
// it to the gallery. No states, no permissions, no preview.
class RecordButton : public engine::Component, public engine::IPointerHandler {
public:
  RecordButton();
  ~RecordButton() override;

  unsigned HandledPointerEvents() const override {
    return engine::PointerEventKind::Down | engine::PointerEventKind::Up;
  }
  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;

private:
  std::unique_ptr<platform::VideoRecorder> recorder;
  std::unique_ptr<platform::RecordingClock> clock;
  std::unique_ptr<platform::CameraInput> cameraInput;
};

} // namespace velmora
