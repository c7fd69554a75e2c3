/*
 * Turns the record structs into JSON and a whole statement into the text that is posted.
 * SerializeStatement starts an object and passes it to PutStatementMembers, which calls Put for
 * each member. Put decides whether a member is written, and Value picks its JSON form, calling
 * ToJson again for a nested record, so the conversion walks down the tree of records. The order of
 * the Put calls is the order in the text, because ordered_json keeps insertion order. No state is
 * kept between calls.
 */
#include "records/StatementJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string>
#include <system_error>
#include <vector>

namespace velmora {

namespace {

using nlohmann::ordered_json;

// A float written with the digits it was given (52.52, not 52.52000045776367).
double Widen(float value) {
  // Without a precision, to_chars prints the shortest text that reads back as the same float,
  // which fits easily in 32 characters. Reading that text as a double gives the nearest double to
  // 52.52. If printing fails, the plain conversion set below is returned.
  char text[32];
  const auto printed = std::to_chars(text, text + sizeof text, value);
  double widened = value;
  if (printed.ec == std::errc()) {
    std::from_chars(text, printed.ptr, widened);
  }
  return widened;
}

// One overload per JSON scalar, chosen by the member's exact type. Pass strings as std::string: a
// bare literal would convert to bool before it converts to std::string. The float overload exists
// so that floats go through Widen instead of being promoted to double.
ordered_json Value(const std::string& text) { return text; }
ordered_json Value(bool flag) { return flag; }
ordered_json Value(double number) { return number; }
ordered_json Value(float number) { return Widen(number); }
ordered_json Value(std::int32_t number) { return number; }
// This is the recursive step: a verb's display goes from Put to here, then to ToJson(LanguageMap),
// which calls Put again. The constraint admits types that have a ToJson, so a new record needs one
// before it can be a member of another.
template <class Record> ordered_json Value(const Record& record) requires requires { ToJson(record); }
{ return ToJson(record); }

// Absent members are left out.
template <class T> void Put(ordered_json& object, const char* name, const std::optional<T>& member) {
  if (member) {
    object[name] = Value(*member);
  }
}
// More specialised than the overload above, so the compiler prefers it for optional lists. Without
// it the list itself would be passed to Value, which has no overload for vectors.
template <class T>
void Put(ordered_json& object, const char* name, const std::optional<std::vector<T>>& member) {
  if (member) {
    // Starting from an array makes a list that is present but empty come out as [], while an
    // absent list leaves no key at all.
    ordered_json list = ordered_json::array();
    for (const auto& item : *member) {
      list.push_back(Value(item));
    }
    object[name] = std::move(list);
  }
}
// Value members are always written.
template <class T>
void Put(ordered_json& object, const char* name, const T& member) requires std::is_arithmetic_v<T> {
  // The constraint keeps optionals out of this overload, so false and 0 are written here while an
  // unset optional is skipped above.
  object[name] = Value(member);
}

// Starts the object of a record that has a type constant. The key goes in before the caller adds
// any member, which is what puts "objectType" first in the text.
template <class Record> ordered_json Typed() {
  ordered_json object = ordered_json::object();
  object["objectType"] = std::string(Record::objectType);
  return object;
}

// Shared by statements and sub-statements, so a member added to both structs is written for both
// from this one place. It needs the same member names in each, as the IStatement concept lists
// them. The C++ member `objekt` becomes the key "object".
template <class S> void PutStatementMembers(ordered_json& object, const S& statement) {
  Put(object, "actor", statement.actor);
  Put(object, "verb", statement.verb);
  Put(object, "object", statement.objekt);
  Put(object, "result", statement.result);
  Put(object, "context", statement.context);
  Put(object, "timestamp", statement.timestamp);
  Put(object, "authority", statement.authority);
  Put(object, "attachments", statement.attachments);
}

} // namespace

// Starting from an explicit object makes a record with no text set come out as {} and not as null.
// The other records follow the same pattern.
ordered_json ToJson(const LanguageMap& record) {
  ordered_json object = ordered_json::object();
  Put(object, "en-US", record.enUS);
  return object;
}

ordered_json ToJson(const Verb& record) {
  ordered_json object = ordered_json::object();
  Put(object, "id", record.id);
  Put(object, "display", record.display);
  return object;
}

ordered_json ToJson(const AgentAccount& record) {
  ordered_json object = ordered_json::object();
  Put(object, "homePage", record.homePage);
  Put(object, "name", record.name);
  return object;
}

// Writes whichever identities are set and does not choose between them. An agent with both an mbox
// and an account gets both keys, so the choice belongs to the code that fills the record.
ordered_json ToJson(const Agent& record) {
  ordered_json object = Typed<Agent>();
  Put(object, "name", record.name);
  Put(object, "mbox", record.mbox);
  Put(object, "mbox_sha1sum", record.mbox_sha1sum);
  Put(object, "account", record.account);
  return object;
}

ordered_json ToJson(const Group& record) {
  ordered_json object = Typed<Group>();
  Put(object, "name", record.name);
  Put(object, "member", record.member);
  return object;
}

ordered_json ToJson(const StatementReference& record) {
  ordered_json object = Typed<StatementReference>();
  Put(object, "id", record.id);
  return object;
}

ordered_json ToJson(const ActivityDefinition& record) {
  ordered_json object = ordered_json::object();
  Put(object, "name", record.name);
  Put(object, "description", record.description);
  Put(object, "type", record.type);
  Put(object, "moreInfo", record.moreInfo);
  Put(object, "extensions", record.extensions);
  return object;
}

ordered_json ToJson(const Activity& record) {
  ordered_json object = Typed<Activity>();
  Put(object, "id", record.id);
  Put(object, "definition", record.definition);
  return object;
}

ordered_json ToJson(const ContextActivity& record) {
  ordered_json object = ordered_json::object();
  Put(object, "parent", record.parent);
  Put(object, "grouping", record.grouping);
  Put(object, "category", record.category);
  Put(object, "other", record.other);
  return object;
}

ordered_json ToJson(const Context& record) {
  ordered_json object = ordered_json::object();
  Put(object, "registration", record.registration);
  Put(object, "instructor", record.instructor);
  Put(object, "contextActivities", record.contextActivities);
  Put(object, "revision", record.revision);
  Put(object, "platform", record.platform);
  Put(object, "language", record.language);
  Put(object, "statement", record.statement);
  Put(object, "extensions", record.extensions);
  return object;
}

// Does not check completeness itself: a partly filled score passed here directly is written in
// part. ToJson(Result) makes that check.
ordered_json ToJson(const Score& record) {
  ordered_json object = ordered_json::object();
  Put(object, "scaled", record.scaled);
  Put(object, "raw", record.raw);
  Put(object, "min", record.min);
  Put(object, "max", record.max);
  return object;
}

ordered_json ToJson(const Result& record) {
  ordered_json object = ordered_json::object();
  // An incomplete score is dropped whole. With scaled 0.8, raw 8 and max 10 but no min, Complete()
  // is false and the result has no "score" key, though success and completion are still written.
  if (record.score && record.score->Complete())
    Put(object, "score", record.score);
  Put(object, "success", record.success);
  Put(object, "completion", record.completion);
  Put(object, "response", record.response);
  Put(object, "duration", record.duration);
  Put(object, "extensions", record.extensions);
  return object;
}

ordered_json ToJson(const Attachment& record) {
  ordered_json object = ordered_json::object();
  Put(object, "usageType", record.usageType);
  Put(object, "display", record.display);
  Put(object, "description", record.description);
  Put(object, "contentType", record.contentType);
  Put(object, "length", record.length);
  Put(object, "sha2", record.sha2);
  Put(object, "fileUrl", record.fileUrl);
  return object;
}

ordered_json ToJson(const VRSubsystems& record) {
  ordered_json object = ordered_json::object();
  Put(object, "running", record.running);
  return object;
}

ordered_json ToJson(const VRSettings& record) {
  ordered_json object = ordered_json::object();
  Put(object, "loadedDeviceName", record.loadedDeviceName);
  return object;
}

ordered_json ToJson(const PlatformSettings& record) {
  ordered_json object = ordered_json::object();
  Put(object, "platform", record.platform);
  return object;
}

ordered_json ToJson(const Location& record) {
  ordered_json object = ordered_json::object();
  Put(object, "query", record.query);
  Put(object, "status", record.status);
  Put(object, "country", record.country);
  Put(object, "countryCode", record.countryCode);
  Put(object, "region", record.region);
  Put(object, "regionName", record.regionName);
  Put(object, "city", record.city);
  Put(object, "zip", record.zip);
  Put(object, "lat", record.lat);
  Put(object, "lon", record.lon);
  Put(object, "timezone", record.timezone);
  Put(object, "isp", record.isp);
  Put(object, "org", record.org);
  return object;
}

// The keys are the full IRIs of the extensions. Put takes a C string, so data() is right only
// while each constant views a null-terminated literal; a substring view would run on past its end.
ordered_json ToJson(const Extension& record) {
  ordered_json object = ordered_json::object();
  Put(object, Extension::VrSubsystemIri.data(), record.vrSubsystemMetadata);
  Put(object, Extension::VrSettingsIri.data(), record.vrSettingsMetadata);
  Put(object, Extension::PlatformSettingsIri.data(), record.platformSettingsMetadata);
  Put(object, Extension::LocationIri.data(), record.location);
  return object;
}

// Unlike a top-level statement, a sub-statement names its type, because it stands where an
// activity or agent could stand as the object.
template <IActor TActor, IObjekt TObject> ordered_json ToJson(const SubStatement<TActor, TObject>& record) {
  ordered_json object = Typed<SubStatement<TActor, TObject>>();
  PutStatementMembers(object, record);
  return object;
}

// Writes the timestamp it finds, or none when it is unset. Statement::Serialize stamps the current
// time first, so calling this directly skips the dating.
template <IActor TActor, IObjekt TObject>
std::string SerializeStatement(const Statement<TActor, TObject>& statement) {
  ordered_json object = ordered_json::object();
  PutStatementMembers(object, statement);
  // Gives compact text without line breaks. With its default settings dump throws when a string is
  // not valid UTF-8, so such a statement yields no text.
  return object.dump();
}

// The combinations a statement may take (see Statement.h).
template ordered_json ToJson(const SubStatement<Agent, Activity>&);
template ordered_json ToJson(const SubStatement<Agent, Agent>&);
template ordered_json ToJson(const SubStatement<Agent, Group>&);
template ordered_json ToJson(const SubStatement<Agent, StatementReference>&);
template ordered_json ToJson(const SubStatement<Group, Activity>&);
template ordered_json ToJson(const SubStatement<Group, Agent>&);
template ordered_json ToJson(const SubStatement<Group, Group>&);
template ordered_json ToJson(const SubStatement<Group, StatementReference>&);

// The template bodies live in this source file, so other files can link only against the
// combinations instantiated here. A new actor or object type needs its own line; without it the
// call compiles against the header and then fails at link time.
template std::string SerializeStatement(const Statement<Agent, Activity>&);
template std::string SerializeStatement(const Statement<Agent, Agent>&);
template std::string SerializeStatement(const Statement<Agent, Group>&);
template std::string SerializeStatement(const Statement<Agent, StatementReference>&);
template std::string SerializeStatement(const Statement<Agent, SubStatement<Agent, Activity>>&);
template std::string SerializeStatement(const Statement<Agent, SubStatement<Group, Activity>>&);
template std::string SerializeStatement(const Statement<Group, Activity>&);
template std::string SerializeStatement(const Statement<Group, Agent>&);
template std::string SerializeStatement(const Statement<Group, Group>&);
template std::string SerializeStatement(const Statement<Group, StatementReference>&);
template std::string SerializeStatement(const Statement<Group, SubStatement<Agent, Activity>>&);
template std::string SerializeStatement(const Statement<Group, SubStatement<Group, Activity>>&);

} // namespace velmora
