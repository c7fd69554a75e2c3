/*
 * One mutex covers both adding a sink and writing, so messages from several threads reach the
 * sinks one at a time.
 */
#include "platform/sim/SimLog.h"

namespace velmora::sim {

LogSink* SimLog::AddSink(std::unique_ptr<LogSink> sink) {
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
  return sinks_.back().get();
}

void SimLog::Write(platform::LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  for (auto& sink : sinks_) {
    sink->Write(level, message);
  }
}

} // namespace velmora::sim
