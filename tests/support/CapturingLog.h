#pragma once

#include "platform/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

// A log that keeps every line, for tests that check what was logged.
class CapturingLog final : public platform::Log {
public:
  struct Line {
    platform::LogLevel level;
    std::string message;
  };

  void Write(platform::LogLevel level, std::string_view message) override {
    lines.push_back({level, std::string(message)});
  }
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  std::size_t Count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines)
      if (line.message.find(text) != std::string::npos)
        ++n;
    return n;
  }

  std::vector<Line> lines;
};

} // namespace velmora::testing
