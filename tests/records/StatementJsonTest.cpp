/*
 * Checks the exact JSON text that ToJson and Statement::Serialize produce, so member order,
 * left-out members and number formats all count. One table covers the single records, each
 * compared as a whole dump. The later tests build statements and either parse the text back into
 * ordered_json, which keeps the written order, or compare it whole after WithoutTimestamp has
 * taken out the clock time, which changes from run to run. AccountAgent and MailAgent supply
 * actors with one kind of identifier each.
 */
#include "records/StatementJson.h"

#include "StatementText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace velmora {
namespace {

using nlohmann::ordered_json;
using ::testing::MatchesRegex;
using testing::TimestampPattern;
using testing::WithoutTimestamp;

// Held as std::string so that the expected text of the extension case can be joined with +, which
// two plain literals or pointers would not allow.
const std::string SubsystemIri(Extension::VrSubsystemIri);
const std::string SettingsIri(Extension::VrSettingsIri);
const std::string PlatformIri(Extension::PlatformSettingsIri);
const std::string LocationIri(Extension::LocationIri);

// Leaves the mail members unset, so any mbox key in the output of this agent is an error.
Agent AccountAgent() {
  Agent agent;
  agent.name = "Ada";
  agent.account = AgentAccount{"https://home.example", "001"};
  return agent;
}

Agent MailAgent() {
  Agent agent;
  agent.name = "Ada";
  agent.mbox = "mailto:ada@example.org";
  return agent;
}

// Both texts are complete dumps, worked out while the table is built; what only labels the row in
// a failure message.
struct RecordCase {
  const char* what;
  std::string actual;
  std::string expected;
};

// A member that was set is written even if it holds nothing, while numbers and flags are written
// even if never touched. So Extension{} comes out as {}, Result{} still gives success and
// completion as false, and Location{} still gives lat and lon as 0.0 but none of its texts.
TEST(StatementJsonTest, EachRecordWritesItsMembersInOrderAndLeavesAbsentOnesOut) {
  Location location;
  location.query = "203.0.113.7";
  location.status = "success";
  location.country = "Germany";
  location.countryCode = "DE";
  location.region = "BE";
  location.regionName = "Berlin";
  location.city = "Berlin";
  location.zip = "10115";
  // Widened to double as it stands, 52.52f would print as 52.52000045776367. The expected 52.52
  // holds the writer to the short decimal form.
  location.lat = 52.52f;
  location.lon = 13.405f;
  location.timezone = "Europe/Berlin";
  location.isp = "Example ISP";
  location.org = "Example Org";

  Extension allExtensions;
  allExtensions.location = location; // set first: the order written is the declared one
  allExtensions.platformSettingsMetadata = PlatformSettings{"Linux"};
  allExtensions.vrSettingsMetadata = VRSettings{""};
  allExtensions.vrSubsystemMetadata = VRSubsystems{true};

  // The definition, and likewise the context, result and attachment below, is filled from its last
  // written member to its first, so a writer that followed the order of assignment would fail.
  ActivityDefinition definition;
  definition.extensions = Extension{};
  definition.moreInfo = "https://more.example";
  definition.type = "http://adlnet.gov/expapi/activities/media";
  definition.description = LanguageMap{"A monument"};
  definition.name = LanguageMap{"Monument07"};

  Activity bare;
  bare.id = "https://home.example/velmora";

  Group group;
  group.name = "Class";
  group.member = std::vector<Agent>{MailAgent()};

  ContextActivity contextActivities;
  contextActivities.other = std::vector<Activity>{bare};
  // An empty list counts as set and is written as [], ahead of other although it is assigned
  // later. The lists that stay unset get no key at all.
  contextActivities.parent = std::vector<Activity>{};

  Context context;
  context.extensions = Extension{};
  context.statement = StatementReference{"b1a2"};
  context.language = "en-US";
  context.platform = "https://home.example/velmora";
  context.revision = "2";
  context.contextActivities = contextActivities;
  context.instructor = MailAgent();
  context.registration = "0f8fad5b-d9cb-469f-a165-70867728950e";

  // success is left alone on purpose: the expected text still has "success":false between score
  // and completion.
  Result filled;
  filled.extensions = Extension{};
  filled.duration = "PT4S";
  filled.response = "yes";
  filled.completion = true;
  // The values are scaled, raw, min and max in that order: 5 on a range from 0 to 10 scales to
  // 0.5. The zero min must still be written, as 0.0.
  filled.score = Score{0.5, 5.0, 0.0, 10.0};

  // length is never set here, and the expected text shows it as 0 rather than leaving it out.
  Attachment attachment;
  attachment.fileUrl = "https://files.example/a.png";
  attachment.sha2 = "abc";
  attachment.contentType = "image/png";
  attachment.description = LanguageMap{"desc"};
  attachment.display = LanguageMap{"shot"};
  attachment.usageType = "http://id.example/screenshot";

  // A score is all or nothing in these rows: with its four values it is written, but with only
  // scaled 0.5 and raw 5.0, or with none, the whole score key disappears instead of a partial
  // object. The extension row takes its location part from ToJson itself, so it checks only the
  // keys and their order there; the location row above it pins the content.
  const std::vector<RecordCase> cases = {
      {"language map", ToJson(LanguageMap{"Hello"}).dump(), R"({"en-US":"Hello"})"},
      {"empty language map", ToJson(LanguageMap{}).dump(), R"({})"},
      {"verb", ToJson(Verb{"http://adlnet.gov/expapi/verbs/completed", LanguageMap{"Completed"}}).dump(),
       R"({"id":"http://adlnet.gov/expapi/verbs/completed","display":{"en-US":"Completed"}})"},
      {"agent by account", ToJson(AccountAgent()).dump(),
       R"({"objectType":"Agent","name":"Ada","account":{"homePage":"https://home.example","name":"001"}})"},
      {"agent by e-mail", ToJson(MailAgent()).dump(),
       R"({"objectType":"Agent","name":"Ada","mbox":"mailto:ada@example.org"})"},
      {"agent with every member",
       ToJson(Agent{"A", "mailto:a@b", "sha", AgentAccount{std::nullopt, "n"}}).dump(),
       R"({"objectType":"Agent","name":"A","mbox":"mailto:a@b","mbox_sha1sum":"sha","account":{"name":"n"}})"},
      {"empty agent still has its type", ToJson(Agent{}).dump(), R"({"objectType":"Agent"})"},
      {"group", ToJson(group).dump(),
       R"({"objectType":"Group","name":"Class","member":[{"objectType":"Agent","name":"Ada","mbox":"mailto:ada@example.org"}]})"},
      {"statement reference", ToJson(StatementReference{"b1a2"}).dump(),
       R"({"objectType":"StatementRef","id":"b1a2"})"},
      {"activity without definition", ToJson(bare).dump(),
       R"({"objectType":"Activity","id":"https://home.example/velmora"})"},
      {"activity definition", ToJson(definition).dump(),
       R"({"name":{"en-US":"Monument07"},"description":{"en-US":"A monument"},)"
       R"("type":"http://adlnet.gov/expapi/activities/media","moreInfo":"https://more.example","extensions":{}})"},
      {"context", ToJson(context).dump(),
       R"({"registration":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
       R"("instructor":{"objectType":"Agent","name":"Ada","mbox":"mailto:ada@example.org"},)"
       R"("contextActivities":{"parent":[],"other":[{"objectType":"Activity","id":"https://home.example/velmora"}]},)"
       R"("revision":"2","platform":"https://home.example/velmora","language":"en-US",)"
       R"("statement":{"objectType":"StatementRef","id":"b1a2"},"extensions":{}})"},
      {"result never filled", ToJson(Result{}).dump(), R"({"success":false,"completion":false})"},
      {"result", ToJson(filled).dump(),
       R"({"score":{"scaled":0.5,"raw":5.0,"min":0.0,"max":10.0},"success":false,"completion":true,)"
       R"("response":"yes","duration":"PT4S","extensions":{}})"},
      {"score never filled", ToJson(Result{.score = Score{}}).dump(),
       R"({"success":false,"completion":false})"},
      {"score without its range", ToJson(Result{.score = Score{.scaled = 0.5, .raw = 5.0}}).dump(),
       R"({"success":false,"completion":false})"},
      {"attachment", ToJson(attachment).dump(),
       R"({"usageType":"http://id.example/screenshot","display":{"en-US":"shot"},"description":{"en-US":"desc"},)"
       R"("contentType":"image/png","length":0,"sha2":"abc","fileUrl":"https://files.example/a.png"})"},
      {"location", ToJson(location).dump(),
       R"({"query":"203.0.113.7","status":"success","country":"Germany","countryCode":"DE","region":"BE",)"
       R"("regionName":"Berlin","city":"Berlin","zip":"10115","lat":52.52,"lon":13.405,)"
       R"("timezone":"Europe/Berlin","isp":"Example ISP","org":"Example Org"})"},
      {"empty location keeps its numbers", ToJson(Location{}).dump(), R"({"lat":0.0,"lon":0.0})"},
      {"subsystems never filled", ToJson(VRSubsystems{}).dump(), R"({"running":false})"},
      {"extension under its IRIs", ToJson(allExtensions).dump(),
       "{\"" + SubsystemIri + "\":{\"running\":true},\"" + SettingsIri + "\":{\"loadedDeviceName\":\"\"},\"" +
           PlatformIri + "\":{\"platform\":\"Linux\"},\"" + LocationIri + "\":" + ToJson(location).dump() +
           "}"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every row that differs.
  for (const auto& record : cases) {
    EXPECT_EQ(record.actual, record.expected) << record.what;
  }
}

TEST(StatementJsonTest, StatementWithEveryMemberKeepsTheDeclaredOrder) {
  Statement<Agent, Activity> statement;
  // Filled in reverse so that insertion order cannot pass for declared order.
  Attachment attachment;
  // Only the length is set, so the attachment must shrink to {"length":12}, with no keys for its
  // unset texts.
  attachment.length = 12;
  statement.attachments = std::vector<Attachment>{attachment};
  statement.authority = MailAgent();
  // The empty context, like the empty result below, is present, so its key must appear in the list
  // of keys.
  statement.context = Context{};
  statement.result = Result{};
  Activity activity;
  activity.id = "urn:a";
  statement.objekt = activity;
  statement.verb = Verb{"urn:v", std::nullopt};
  statement.actor = AccountAgent();

  const std::string text = statement.Serialize();
  // ordered_json is essential here: plain nlohmann::json sorts its keys, which would put
  // "attachments" before "authority" and hide the order that was written.
  const ordered_json json = ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& member : json.items()) {
    keys.push_back(member.key());
  }
  // "timestamp" is expected although nothing above sets it, because Serialize adds it, between
  // context and authority.
  EXPECT_EQ(keys, (std::vector<std::string>{"actor", "verb", "object", "result", "context", "timestamp",
                                            "authority", "attachments"}));
  EXPECT_EQ(json["attachments"].dump(), R"([{"length":12}])");
  EXPECT_EQ(json["object"].dump(), R"({"objectType":"Activity","id":"urn:a"})");
}

TEST(StatementJsonTest, UnsetMembersAreLeftOutAndTheObjectIsCalledObject) {
  Statement<Agent, Activity> statement;
  statement.actor = AccountAgent();
  statement.verb = Verb{"urn:v", LanguageMap{"V"}};
  Activity activity;
  activity.id = "urn:a";
  statement.objekt = activity;
  // Comparing the whole text also catches an unset result, context, authority or attachments that
  // is written as null instead of being left out.
  EXPECT_EQ(
      WithoutTimestamp(statement.Serialize()),
      R"({"actor":{"objectType":"Agent","name":"Ada","account":{"homePage":"https://home.example","name":"001"}},)"
      R"("verb":{"id":"urn:v","display":{"en-US":"V"}},"object":{"objectType":"Activity","id":"urn:a"}})");
}

TEST(StatementJsonTest, SubStatementIsWrittenAsTypedObjectWithItsOwnObject) {
  SubStatement<Agent, Activity> inner;
  inner.actor = MailAgent();
  inner.verb = Verb{"urn:inner", std::nullopt};
  Activity activity;
  activity.id = "urn:a";
  inner.objekt = activity;

  // The outer statement takes the inner one as its object type, so the same writing rules are
  // applied one level down, with "objectType" placed before the inner actor.
  Statement<Agent, SubStatement<Agent, Activity>> outer;
  outer.actor = AccountAgent();
  outer.objekt = inner;
  const ordered_json json = ordered_json::parse(outer.Serialize());
  // The inner text is compared without removing a timestamp: only the outer statement may carry
  // one. The inner verb has no display, so just its id remains.
  EXPECT_EQ(
      json["object"].dump(),
      R"({"objectType":"SubStatement","actor":{"objectType":"Agent","name":"Ada","mbox":"mailto:ada@example.org"},)"
      R"("verb":{"id":"urn:inner"},"object":{"objectType":"Activity","id":"urn:a"}})");

  Statement<Group, StatementReference> byGroup;
  // No member list is set, unlike an empty one, so the key is left out. The verb is never set
  // either and is missing from the expected text.
  byGroup.actor = Group{"G", std::nullopt};
  byGroup.objekt = StatementReference{"x"};
  EXPECT_EQ(WithoutTimestamp(byGroup.Serialize()),
            R"({"actor":{"objectType":"Group","name":"G"},"object":{"objectType":"StatementRef","id":"x"}})");
}

TEST(StatementJsonTest, StringsAreEscapedAsJson) {
  Statement<Agent, Activity> statement;
  Agent agent;
  agent.name = "Quote \" and \\ and\nline";
  statement.actor = agent;
  // The parser undoes the escapes, so the name must come back unchanged. A bare quote, backslash
  // or newline inside the string would be invalid JSON and make parse throw before the comparison.
  const ordered_json json = ordered_json::parse(statement.Serialize());
  EXPECT_EQ(json["actor"]["name"], "Quote \" and \\ and\nline");
}

} // namespace
} // namespace velmora
