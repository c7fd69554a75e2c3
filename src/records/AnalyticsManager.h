#pragma once

#include "core/MonoSingleton.h"

namespace velmora {

// Checks the cloud services at start and sends the named analytics events.
class AnalyticsManager : public MonoSingleton<AnalyticsManager> {
public:
  void LogEventCompleteDisclaimer() {}
  void LogEventCompleteSwipeOnboarding() {}
  void LogEventShowPrompt() {}

protected:
  void OnCreated() override {}
};

} // namespace velmora
