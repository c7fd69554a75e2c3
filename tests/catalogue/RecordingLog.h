/*
 * Stores every log write in memory as a level and text pair, in order of arrival, and answers
 * count and search questions by scanning that list.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace velmora::test {

// Keeps every line so tests can assert on exact log texts.
class RecordingLog final : public platform::Log {
public:
  void Write(platform::LogLevel level, std::string_view message) override {
    lines.emplace_back(level, message);
  }

  int Count(platform::LogLevel level) const {
    int count = 0;
    for (const auto& line : lines) {
      count += line.first == level ? 1 : 0;
    }
    return count;
  }

  // The text may stand anywhere in the line, but the level must be equal, so the same words logged
  // at another level do not count.
  bool Has(platform::LogLevel level, std::string_view text) const {
    for (const auto& line : lines) {
      if (line.first == level && line.second.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  std::vector<std::pair<platform::LogLevel, std::string>> lines;
};

} // namespace velmora::test
