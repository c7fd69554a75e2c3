/*
 * Checks an event id and its document before publication and reports the first problem as text,
 * with an empty string meaning none. It is stricter than the conversion to a record, which ignores
 * unknown keys and accepts missing ones. That conversion still runs here, on a throwaway record,
 * to test the types.
 */
#include "events/EventDocumentCheck.h"

#include "events/EventData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace velmora {

namespace {

// These must match the keys from_json of EventData reads: a field added only there would be
// refused here as unknown.
constexpr std::array<std::string_view, 18> kFields = {
    "name",     "sponsorImg",        "heroImg",          "startDateTime",  "endDateTime",
    "calEvent", "cityStateLocation", "address",          "directionsLink", "copy",
    "rsvpLink", "eventLink",         "loadingQuestions", "featCopy",       "featImg",
    "calendar", "activities",        "geolocationData"};

bool Before(const platform::Timestamp& a, const platform::Timestamp& b) {
  return a.seconds != b.seconds ? a.seconds < b.seconds : a.nanoseconds < b.nanoseconds;
}

} // namespace

std::string CheckEventDocument(const nlohmann::json& document) {
  if (!document.is_object())
    return std::string("an event document is a JSON object, not ") + document.type_name();
  for (const auto& [key, value] : document.items())
    if (std::find(kFields.begin(), kFields.end(), key) == kFields.end())
      return "unknown field \"" + key +
             "\" (an event document has: name, heroImg, startDateTime, endDateTime, "
             "loadingQuestions, geolocationData, featCopy, ...)";
  // The conversion below passes over an absent or null timestamp without an error, so both are
  // tested here first. The contains test must come before the lookup, because operator[] on a
  // const object needs an existing key.
  for (const char* required : {"startDateTime", "endDateTime"})
    if (!document.contains(required) || document[required].is_null())
      return std::string("field \"") + required + "\" is missing";
  EventData data;
  try {
    document.get_to(data);
  } catch (const std::exception& e) {
    return e.what();
  }
  // Equal timestamps pass, so an event may start and end at the same instant.
  if (Before(data.endDateTime, data.startDateTime))
    return "field \"endDateTime\" lies before \"startDateTime\"";
  return {};
}

bool IsEventFolderName(const std::string& id) {
  if (id.empty())
    return false;
  // Neither '.' nor '/' is in the set, so "../x" fails at its first character.
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::string CheckEventPublication(const std::string& id, const nlohmann::json& document) {
  if (!IsEventFolderName(id))
    return "event id " + nlohmann::json(id).dump() + ": an event id is made of letters, digits, '-' and '_'";
  if (std::string wrong = CheckEventDocument(document); !wrong.empty())
    return "not an event document: " + wrong;
  return {};
}

} // namespace velmora
