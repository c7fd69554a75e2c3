#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace velmora {

// Whether a JSON value is an event document operators may publish: an object of the known fields with
// their types, both timestamps present and the start not after the end. Empty when it is; otherwise what
// is wrong, naming the field.
std::string CheckEventDocument(const nlohmann::json& document);

// Whether an event id may name the event's local folder: only letters, digits, '-' and '_' (at least one).
// Ids come from documents other people write, so anything that could climb out of the events folder is
// refused.
bool IsEventFolderName(const std::string& id);

} // namespace velmora
