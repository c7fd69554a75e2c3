#pragma once

#include "records/Statement.h"

#include <nlohmann/json_fwd.hpp>

namespace velmora {

// The JSON form of each record: members in declared order, absent ones left out, value members always
// written, "objectType" first where the record has one. Statements go through SerializeStatement.
nlohmann::ordered_json ToJson(const LanguageMap& record);
nlohmann::ordered_json ToJson(const Verb& record);
nlohmann::ordered_json ToJson(const AgentAccount& record);
nlohmann::ordered_json ToJson(const Agent& record);
nlohmann::ordered_json ToJson(const Group& record);
nlohmann::ordered_json ToJson(const StatementReference& record);
nlohmann::ordered_json ToJson(const ActivityDefinition& record);
nlohmann::ordered_json ToJson(const Activity& record);
nlohmann::ordered_json ToJson(const ContextActivity& record);
nlohmann::ordered_json ToJson(const Context& record);
nlohmann::ordered_json ToJson(const Score& record);
nlohmann::ordered_json ToJson(const Result& record);
nlohmann::ordered_json ToJson(const Attachment& record);
nlohmann::ordered_json ToJson(const VRSubsystems& record);
nlohmann::ordered_json ToJson(const VRSettings& record);
nlohmann::ordered_json ToJson(const PlatformSettings& record);
nlohmann::ordered_json ToJson(const Location& record);
nlohmann::ordered_json ToJson(const Extension& record);
template <IActor TActor, IObjekt TObject>
nlohmann::ordered_json ToJson(const SubStatement<TActor, TObject>& record);

} // namespace velmora
