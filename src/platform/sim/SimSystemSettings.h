#pragma once

#include "platform/SystemSettings.h"

#include <vector>

namespace velmora::sim {

class SimFocus;

// Records every intent. The system screen it opens covers the application, so focus is lost; the script
// brings the user back with a focus change.
class SimSystemSettings final : public platform::SystemSettings {
public:
  // `focus` may be null: opening a screen then takes no focus.
  explicit SimSystemSettings(SimFocus* focus) : focus_(focus) {}

  void StartActivity(const platform::Intent& intent) override;

  const std::vector<platform::Intent>& Started() const { return started_; }

private:
  SimFocus* focus_ = nullptr;
  std::vector<platform::Intent> started_;
};

} // namespace velmora::sim
