#pragma once

#include <chrono>
#include <string_view>

namespace velmora::platform {

// The cloud analytics event service: named events without parameters. Delivery, batching and keeping
// events while offline are the service's business; logging an event never fails towards the caller.
class AnalyticsEvents {
public:
  virtual ~AnalyticsEvents() = default;

  // Records one event that happened at `utc` (the device's time). Main thread; returns at once.
  virtual void LogEvent(std::string_view name, std::chrono::system_clock::time_point utc) = 0;
};

} // namespace velmora::platform
