/*
 * Stores log messages in arrival order behind one mutex, which writers and readers both take, so a
 * reader can query while another thread logs.
 */
#include "platform/sim/MemoryLogSink.h"

namespace velmora::sim {

void MemoryLogSink::Write(platform::LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(message)});
}

// Returns a copy, so the caller can walk it without the lock while new messages arrive.
std::vector<LogLine> MemoryLogSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::size_t MemoryLogSink::Count() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

// A `from` at or past the end finds nothing. To find the next match after index 4, pass 5.
std::optional<std::size_t> MemoryLogSink::Find(std::string_view text, std::size_t from,
                                               std::optional<platform::LogLevel> level) const {
  std::lock_guard lock(mutex_);
  for (std::size_t i = from; i < lines_.size(); ++i) {
    if ((!level || lines_[i].level == *level) && lines_[i].message.find(text) != std::string::npos) {
      return i;
    }
  }
  return std::nullopt;
}

void MemoryLogSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

} // namespace velmora::sim
