/*
 * Converts an answer record to and from its JSON document under the same two keys; on reading, a
 * missing or null key leaves its member unchanged.
 */
#include "events/EventAnswer.h"

#include "events/DocumentFields.h"

namespace velmora {

void to_json(nlohmann::json& json, const EventAnswer& answer) {
  json = {{"eventId", answer.eventId}, {"loadingAnswers", answer.loadingAnswers}};
}

void from_json(const nlohmann::json& json, EventAnswer& answer) {
  documents::RequireObject(json, "the document");
  documents::Read(json, "eventId", answer.eventId);
  documents::Read(json, "loadingAnswers", answer.loadingAnswers);
}

} // namespace velmora
