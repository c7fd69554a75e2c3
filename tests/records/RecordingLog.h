/*
 * Copies log messages into a vector under one mutex, so a test can count, search or read them
 * while other threads still write.
 */
#pragma once

#include "platform/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace velmora::records::testing {

// Keeps every line written, for tests to read back. Safe to write from any thread.
class RecordingLog final : public platform::Log {
public:
  struct Line {
    platform::LogLevel level;
    std::string text;
  };

  void Write(platform::LogLevel level, std::string_view message) override {
    std::lock_guard lock(mutex_);
    // The view may outlive its buffer, so the text is copied into an owned string.
    lines_.push_back({level, std::string(message)});
  }

  // Hands out a copy, as a reference would be read outside the lock.
  std::vector<Line> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }
  bool Contains(const std::string& part) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
      if (line.text.find(part) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

} // namespace velmora::records::testing
