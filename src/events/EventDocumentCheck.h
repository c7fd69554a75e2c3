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

// Whether a document may be published as event `id`: both checks above. Empty when it may; otherwise what
// is wrong. Every way of publishing (the events command, a scenario's publish_event) asks this one.
std::string CheckEventPublication(const std::string& id, const nlohmann::json& document);

} // namespace velmora
