/*
 * Converts event documents to records and back. Reading goes key by key through the shared Read
 * helper, while the timestamps and the list of points have their own code for extra checks and
 * error texts. The first bad field ends the conversion with an exception.
 */
#include "events/EventData.h"

#include "events/DocumentFields.h"

namespace velmora {

namespace {

// A timestamp must carry its seconds; reading one without them would silently mean 1970.
void ReadTimestamp(const nlohmann::json& json, const char* key, platform::Timestamp& value) {
  const auto found = json.find(key);
  // A missing or null timestamp is no error here and leaves the value as it was, so a caller that
  // needs one must test for the key itself.
  if (found == json.end() || found->is_null())
    return;
  if (!found->is_object() || !found->contains("seconds"))
    throw documents::FieldError(std::string("field \"") + key +
                                "\": a timestamp is {\"seconds\": ..., \"nanoseconds\": ...}");
  documents::Read(*found, "seconds", value.seconds, std::string(key) + ".");
  documents::Read(*found, "nanoseconds", value.nanoseconds, std::string(key) + ".");
  // Timestamps are compared by seconds first and by nanoseconds only on a tie, which orders them
  // correctly only while nanoseconds stay below one second; 1000000000 is refused.
  if (value.nanoseconds < 0 || value.nanoseconds > 999'999'999)
    throw documents::FieldError(std::string("field \"") + key + ".nanoseconds\": must lie in 0 to 999999999");
}

} // namespace

// Fields are written as they are read, so a throw leaves the earlier ones changed. Absent keys
// keep what the record already held, so pass a fresh one.
void from_json(const nlohmann::json& json, EventData& data) {
  using documents::Read;
  documents::RequireObject(json, "the document");
  Read(json, "name", data.name);
  Read(json, "sponsorImg", data.sponsorImg);
  Read(json, "heroImg", data.heroImg);
  ReadTimestamp(json, "startDateTime", data.startDateTime);
  ReadTimestamp(json, "endDateTime", data.endDateTime);
  Read(json, "calEvent", data.calEvent);
  Read(json, "cityStateLocation", data.cityStateLocation);
  Read(json, "address", data.address);
  Read(json, "directionsLink", data.directionsLink);
  Read(json, "copy", data.copy);
  Read(json, "rsvpLink", data.rsvpLink);
  Read(json, "eventLink", data.eventLink);
  Read(json, "loadingQuestions", data.loadingQuestions);
  Read(json, "featCopy", data.featCopy);
  Read(json, "featImg", data.featImg);
  Read(json, "calendar", data.calendar);
  Read(json, "activities", data.activities);
  // Entries are read one by one so that an error names the entry.
  const auto points = json.find("geolocationData");
  if (points != json.end() && !points->is_null()) {
    if (!points->is_array())
      throw documents::FieldError("field \"geolocationData\": must be a list");
    // Points are appended below; without this, a record filled before would keep its old points
    // ahead of the new ones.
    data.geolocationData.clear();
    for (std::size_t i = 0; i < points->size(); ++i) {
      try {
        data.geolocationData.push_back((*points)[i].get<GeolocationPoint>());
      } catch (const std::exception& e) {
        // The inner text names the field and the index goes in front: a number as name in the
        // third entry gives geolocationData[2]: field "name": and the reason.
        throw documents::FieldError("geolocationData[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
}

// The keys must stay the ones from_json reads, or a field would be lost on the way back.
void to_json(nlohmann::json& json, const EventData& data) {
  json = {{"name", data.name},
          {"sponsorImg", data.sponsorImg},
          {"heroImg", data.heroImg},
          {"startDateTime", data.startDateTime},
          {"endDateTime", data.endDateTime},
          {"calEvent", data.calEvent},
          {"cityStateLocation", data.cityStateLocation},
          {"address", data.address},
          {"directionsLink", data.directionsLink},
          {"copy", data.copy},
          {"rsvpLink", data.rsvpLink},
          {"eventLink", data.eventLink},
          {"loadingQuestions", data.loadingQuestions},
          {"featCopy", data.featCopy},
          {"featImg", data.featImg},
          {"calendar", data.calendar},
          {"activities", data.activities},
          {"geolocationData", data.geolocationData}};
}

} // namespace velmora
