/*
 * Converts anchor records to and from JSON text, and their times to and from UTC text in whole
 * seconds. FromJson refuses a wrong structure but lets single fields be missing, so an unreadable
 * time only shows when CreatedTime returns empty.
 */
#include "ar/cloudanchor/CloudAnchorHistory.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>

namespace velmora {

std::optional<std::chrono::system_clock::time_point> CloudAnchorHistory::CreatedTime() const {
  std::tm parts{};
  char zone = 0;
  // All seven conversions must succeed, the last being the zone letter, so a time that ends
  // without Z or carries an offset such as +02:00 is refused.
  if (std::sscanf(SerializedTime.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &parts.tm_year, &parts.tm_mon,
                  &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &zone) != 7 ||
      zone != 'Z')
    return std::nullopt;
  // std::tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
  parts.tm_year -= 1900;
  parts.tm_mon -= 1;
  // Reads the fields as UTC; mktime would shift them by the device's time zone.
  const std::time_t seconds = timegm(&parts);
  if (seconds == static_cast<std::time_t>(-1))
    return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

std::string CloudAnchorHistory::SerializeTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

std::string CloudAnchorHistoryCollection::ToJson() const {
  nlohmann::json records = nlohmann::json::array();
  for (const CloudAnchorHistory& record : Collection)
    records.push_back({{"Name", record.Name}, {"Id", record.Id}, {"SerializedTime", record.SerializedTime}});
  return nlohmann::json{{"Collection", std::move(records)}}.dump();
}

std::optional<CloudAnchorHistoryCollection> CloudAnchorHistoryCollection::FromJson(std::string_view text,
                                                                                   std::string& error) {
  // With exceptions switched off, bad text comes back as a discarded value.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  // A value that is not an object takes end() too, so it shares the error of a missing array.
  const auto records = parsed.is_object() ? parsed.find("Collection") : parsed.end();
  if (records == parsed.end() || !records->is_array()) {
    error = "no \"Collection\" array";
    return std::nullopt;
  }
  CloudAnchorHistoryCollection collection;
  for (const nlohmann::json& record : *records) {
    if (!record.is_object()) {
      error = "a record that is not an object";
      return std::nullopt;
    }
    // A missing or non-string field becomes empty text instead of failing the whole collection.
    const auto field = [&record](const char* name) {
      const auto it = record.find(name);
      return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    collection.Collection.push_back({field("Name"), field("Id"), field("SerializedTime")});
  }
  return collection;
}

} // namespace velmora
