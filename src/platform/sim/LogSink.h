#pragma once

#include "platform/Log.h"

#include <string_view>

namespace velmora::sim {

// One destination of the simulated device's log. SimLog calls Write under its lock, one call a message.
class LogSink {
public:
  virtual ~LogSink() = default;
  virtual void Write(platform::LogLevel level, std::string_view message) = 0;
};

} // namespace velmora::sim
