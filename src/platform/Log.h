#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

// The platform's log: one plain text line per message. Implementations fan a line out to their sinks.
class Log {
public:
  virtual ~Log() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;

  void Info(std::string_view message) { Write(LogLevel::Info, message); }
  void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  void Error(std::string_view message) { Write(LogLevel::Error, message); }
};

} // namespace velmora::platform
