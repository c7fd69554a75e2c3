#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// One featured monument of an event document ("geolocationData" entries). Only `name` is used: the name
// of a Monuments value such as "Monument07"; the rest is carried as the operators write it.
struct GeolocationPoint {
  std::int32_t id = 0;
  std::vector<float> location;
  std::string altitude;
  std::string altitudeMode;
  std::string name;
  std::string meshId;
  std::string movementSmoothing;
  std::string maxNumberOfLocationUpdates;
  bool useMovingAverage = false;
  bool hideObjectUtilItIsPlaced = false;
};

// Absent fields keep their defaults; a field of the wrong type throws, naming the field.
void from_json(const nlohmann::json& json, GeolocationPoint& point);
void to_json(nlohmann::json& json, const GeolocationPoint& point);

} // namespace velmora
