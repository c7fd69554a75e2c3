#pragma once

#include "platform/Log.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

// A log that keeps every line, for tests that check what was logged. Safe to write from any thread
// (platform work logs from its own threads); readers get copies.
class RecordingLog final : public platform::Log {
public:
  struct Line {
    platform::LogLevel level;
    std::string text;
  };

  void Write(platform::LogLevel level, std::string_view message) override {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(message)});
  }

  std::vector<Line> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }
  // Lines of that level.
  std::size_t Count(platform::LogLevel level) const {
    return CountIf([&](const Line& line) { return line.level == level; });
  }
  // Lines that contain the text.
  std::size_t Count(std::string_view text) const {
    return CountIf([&](const Line& line) { return line.text.find(text) != std::string::npos; });
  }
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  // Whether a line of that level contains the text.
  bool Has(platform::LogLevel level, std::string_view text) const {
    return CountIf([&](const Line& line) {
             return line.level == level && line.text.find(text) != std::string::npos;
           }) > 0;
  }

private:
  template <class Predicate> std::size_t CountIf(Predicate&& predicate) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const Line& line : lines_)
      n += predicate(line) ? 1 : 0;
    return n;
  }

  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

} // namespace velmora::testing
