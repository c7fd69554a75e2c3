/*
 * Builds the whole line before writing it with a single call, drops carriage returns, and flushes
 * at once so that a crash does not lose it.
 */
#include "platform/sim/ConsoleLogSink.h"

#include <string>

namespace velmora::sim {

void ConsoleLogSink::Write(platform::LogLevel level, std::string_view message) {
  std::string line = "[" + std::string(platform::ToString(level)) + "] ";
  for (char c : message) {
    if (c == '\n') {
      line += "\\n";
    } else if (c != '\r') {
      line += c;
    }
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stream_);
  std::fflush(stream_);
}

} // namespace velmora::sim
