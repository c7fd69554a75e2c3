#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace velmora {

// The record view's capture button: a short tap takes a screenshot, a hold records the screen. Its
// per-frame capture flow is not built yet; for now it only keeps the state others set.
class ButtonScreenRecord : public engine::Component {
public:
  enum class RecordButtonState : std::int32_t {
    Idle,
    Screenshot,
    CheckPermission,
    RequestPermission,
    ShowModal,
    Recording,
  };

  // Stores the state; the button's tint and its log line belong to the capture flow.
  void SetRecordButtonState(RecordButtonState state) { currentState = state; }

private:
  RecordButtonState currentState = RecordButtonState::Idle;
};

} // namespace velmora
