#pragma once

#include "platform/Log.h"
#include "platform/sim/LogSink.h"

#include <memory>
#include <mutex>
#include <vector>

namespace velmora::sim {

// The simulated device's log: fans every message out to its sinks, in the order they were added.
// Safe to write from any thread (a few completions log off the main thread).
class SimLog final : public platform::Log {
public:
  SimLog() = default;
  SimLog(const SimLog&) = delete;
  SimLog& operator=(const SimLog&) = delete;

  // Returns the sink, still owned by the log, so the caller can reach it.
  LogSink* AddSink(std::unique_ptr<LogSink> sink);

  void Write(platform::LogLevel level, std::string_view message) override;

private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<LogSink>> sinks_;
};

} // namespace velmora::sim
