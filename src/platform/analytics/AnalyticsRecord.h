#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::analytics {

// One analytics event as the services keep and send it: its name and when it happened.
struct AnalyticsRecord {
  std::string name;
  std::string time; // UTC, ISO 8601 with milliseconds: "2026-12-23T10:00:01.500Z"

  bool operator==(const AnalyticsRecord&) const = default;
};

AnalyticsRecord MakeRecord(std::string_view name, std::chrono::system_clock::time_point utc);

// {"name":"app_start","time":"..."} without a line break.
std::string ToJsonLine(const AnalyticsRecord& record);
// Nothing when the text is not such an object (a line torn by a crash).
std::optional<AnalyticsRecord> ParseJsonLine(std::string_view line);

} // namespace velmora::analytics
