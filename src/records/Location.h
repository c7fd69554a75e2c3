#pragma once

#include <optional>
#include <string>

namespace velmora {

// The learner's approximate place as the IP geolocation service reports it.
struct Location {
  std::optional<std::string> query; // the address that was looked up
  std::optional<std::string> status;
  std::optional<std::string> country;
  std::optional<std::string> countryCode;
  std::optional<std::string> region;
  std::optional<std::string> regionName;
  std::optional<std::string> city;
  std::optional<std::string> zip;
  float lat = 0.0f;
  float lon = 0.0f;
  std::optional<std::string> timezone;
  std::optional<std::string> isp;
  std::optional<std::string> org;
};

} // namespace velmora
