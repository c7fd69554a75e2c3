#pragma once

#include "platform/sim/LogSink.h"

#include <cstdio>

namespace velmora::sim {

// Writes "[level] message" to a stream (stderr by default), one line a message: line breaks inside a
// message are written as "\n".
class ConsoleLogSink final : public LogSink {
public:
  explicit ConsoleLogSink(std::FILE* stream = stderr) : stream_(stream) {}

  void Write(platform::LogLevel level, std::string_view message) override;

private:
  std::FILE* stream_ = nullptr;
};

} // namespace velmora::sim
