#pragma once

#include "events/GeolocationPoint.h"
#include "platform/DocumentDatabase.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace velmora {

// The record of one event document of the "events" collection; field names are the document's.
struct EventData {
  std::string name;
  std::string sponsorImg;
  std::string heroImg;
  platform::Timestamp startDateTime;
  platform::Timestamp endDateTime;
  std::string calEvent;
  std::string cityStateLocation;
  std::vector<std::string> address;
  std::string directionsLink;
  std::string copy;
  std::string rsvpLink;
  std::string eventLink;
  std::vector<std::string> loadingQuestions;
  std::string featCopy;
  std::string featImg;
  std::vector<std::string> calendar;
  std::vector<std::string> activities;
  std::vector<GeolocationPoint> geolocationData;
};

// Absent fields keep their defaults and unknown ones are ignored; a field of the wrong type throws an
// error that names the field, so a document that cannot be read says why.
void from_json(const nlohmann::json& json, EventData& data);
void to_json(nlohmann::json& json, const EventData& data);

} // namespace velmora
