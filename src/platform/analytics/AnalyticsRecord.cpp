/*
 * Turns an event name and a clock time into a record, writes a record as one JSON line and reads
 * such a line back. The time is formatted once, when the record is made, and stays plain text from
 * then on. Reading checks that both fields are strings, not that the time is a date.
 */
#include "platform/analytics/AnalyticsRecord.h"

#include "platform/InputLimits.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace velmora::analytics {
namespace {

std::string FormatUtc(std::chrono::system_clock::time_point utc) {
  using namespace std::chrono;
  // floor rounds toward the past even before 1970, so millis - days is never negative.
  const auto millis = floor<milliseconds>(utc);
  const auto days = floor<std::chrono::days>(millis);
  const year_month_day date{days};
  const hh_mm_ss clock{millis - days};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02lld.%03lldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<long long>(clock.seconds().count()),
                static_cast<long long>(clock.subseconds().count()));
  return text;
}

} // namespace

AnalyticsRecord MakeRecord(std::string_view name, std::chrono::system_clock::time_point utc) {
  return AnalyticsRecord{std::string(name), FormatUtc(utc)};
}

// ordered_json keeps name before time, and dump() escapes line breaks inside the name, so one
// record stays one line.
std::string ToJsonLine(const AnalyticsRecord& record) {
  nlohmann::ordered_json line = {{"name", record.name}, {"time", record.time}};
  return line.dump();
}

std::optional<AnalyticsRecord> ParseJsonLine(std::string_view line) {
  std::string wrong;
  const auto parsed = platform::ParseJsonInput(line, platform::limits::kAnalyticsLine, wrong);
  if (!parsed || !parsed->is_object())
    return std::nullopt;
  const nlohmann::json& value = *parsed;
  const auto name = value.find("name");
  const auto time = value.find("time");
  if (name == value.end() || !name->is_string() || time == value.end() || !time->is_string())
    return std::nullopt;
  return AnalyticsRecord{name->get<std::string>(), time->get<std::string>()};
}

} // namespace velmora::analytics
