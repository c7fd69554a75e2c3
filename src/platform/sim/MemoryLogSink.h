#pragma once

#include "platform/sim/LogSink.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace velmora::sim {

struct LogLine {
  platform::LogLevel level = platform::LogLevel::Info;
  std::string message;
};

// Keeps every message in memory, for tests and for the runner's log expectations.
class MemoryLogSink final : public LogSink {
public:
  void Write(platform::LogLevel level, std::string_view message) override;

  std::vector<LogLine> Lines() const;
  std::size_t Count() const;
  // Index of the first line at or after `from` whose message contains `text` (and has `level`, if given).
  std::optional<std::size_t> Find(std::string_view text, std::size_t from = 0,
                                  std::optional<platform::LogLevel> level = std::nullopt) const;
  bool Contains(std::string_view text, std::optional<platform::LogLevel> level = std::nullopt) const {
    return Find(text, 0, level).has_value();
  }
  void Clear();

private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

} // namespace velmora::sim
