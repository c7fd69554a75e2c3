#pragma once

#include "platform/AnalyticsEvents.h"

#include <filesystem>

namespace velmora::platform {
class Log;
}

namespace velmora::analytics {

// The embedded default: every event becomes one JSON line {"name", "time"} appended to a local file
// (analytics.jsonl in the device folder), written through at once so a crash loses nothing logged.
class FileAnalyticsEvents final : public platform::AnalyticsEvents {
public:
  explicit FileAnalyticsEvents(std::filesystem::path file, platform::Log* log = nullptr);

  void LogEvent(std::string_view name, std::chrono::system_clock::time_point utc) override;

  const std::filesystem::path& File() const { return file_; }

private:
  std::filesystem::path file_;
  platform::Log* log_ = nullptr;
  bool failureLogged_ = false; // one error line per run, not one per event
};

} // namespace velmora::analytics
