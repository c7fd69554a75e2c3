#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace velmora {

// An answer document of the "eventAnswers" collection: one slot per question of the event, by prompt
// index, holding the answer given or "No Answer".
struct EventAnswer {
  std::string eventId;
  std::vector<std::string> loadingAnswers;
};

void to_json(nlohmann::json& json, const EventAnswer& answer);
void from_json(const nlohmann::json& json, EventAnswer& answer);

} // namespace velmora
