/*
 * Checks how one event's JSON is read into EventData and written back, how the validator puts a
 * problem into words, which ids may name a folder, and what an answer looks like as JSON. The full
 * read and the validator cases start from one complete sample document, which each case then
 * changes. Reading is more lenient than validating: an unknown field is skipped by the first and
 * reported by the second.
 */
#include "events/EventAnswer.h"
#include "events/EventData.h"
#include "events/EventDocumentCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velmora {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Parses the text anew on each call, so a caller may change its copy without affecting other
// cases. The end time has no nanoseconds, which the reading test expects to become 0.
json FullDocument() {
  return json::parse(R"({
    "name": "Evening of stories", "sponsorImg": "gs://b/s.png", "heroImg": "gs://b/h.png",
    "startDateTime": {"seconds": 1798020000, "nanoseconds": 5}, "endDateTime": {"seconds": 1798023600},
    "calEvent": "c", "cityStateLocation": "Town, ST", "address": ["1 Road", "Town"], "directionsLink": "d",
    "copy": "text", "rsvpLink": "r", "eventLink": "e", "loadingQuestions": ["q0", "q1"], "featCopy": "f",
    "featImg": "gs://b/f.png", "calendar": ["x"], "activities": ["talk"],
    "geolocationData": [{"id": 3, "location": [1.5, 2.5], "altitude": "0", "altitudeMode": "m",
                         "name": "Monument07", "meshId": "m7", "movementSmoothing": "0.1",
                         "maxNumberOfLocationUpdates": "4", "useMovingAverage": true,
                         "hideObjectUtilItIsPlaced": true}]})");
}

TEST(EventData, ReadsEveryFieldByItsName) {
  const auto data = FullDocument().get<EventData>();
  EXPECT_EQ(data.heroImg, "gs://b/h.png");
  EXPECT_EQ(data.startDateTime, (platform::Timestamp{1798020000, 5}));
  EXPECT_EQ(data.endDateTime, (platform::Timestamp{1798023600, 0}));
  EXPECT_EQ(data.address, (std::vector<std::string>{"1 Road", "Town"}));
  EXPECT_EQ(data.loadingQuestions, (std::vector<std::string>{"q0", "q1"}));
  ASSERT_EQ(data.geolocationData.size(), 1u);
  const GeolocationPoint& point = data.geolocationData[0];
  EXPECT_EQ(point.id, 3);
  EXPECT_EQ(point.name, "Monument07");
  EXPECT_EQ(point.location, (std::vector<float>{1.5f, 2.5f}));
  EXPECT_TRUE(point.useMovingAverage);
  EXPECT_TRUE(point.hideObjectUtilItIsPlaced);
  // Written back, the record reads the same.
  const auto again = json(data).get<EventData>();
  // Both sides are compared as JSON, so a field that is written but not read back the same fails
  // here, even without a check of its own above.
  EXPECT_EQ(json(again), json(data));
}

TEST(EventData, AbsentFieldsKeepTheirDefaultsAndUnknownOnesAreIgnored) {
  // A null value counts as an absent field: featCopy must stay empty instead of making the
  // conversion to a string throw.
  const auto data = json{{"name", "n"}, {"somethingElse", 4}, {"featCopy", nullptr}}.get<EventData>();
  EXPECT_EQ(data.name, "n");
  EXPECT_TRUE(data.loadingQuestions.empty());
  EXPECT_TRUE(data.featCopy.empty());
  EXPECT_EQ(data.startDateTime, platform::Timestamp{});
}

TEST(EventDocument, CheckNamesWhatIsWrong) {
  // One validator case: change edits a fresh complete document, the result must contain message,
  // and what names the case when it fails.
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* message; // empty: a valid document
  };
  // Several large numbers would look valid if they were narrowed before the range check:
  // 4294967297 is 2^32 + 1 and would become 1 in 32 bits, and 4294967303 would become id 7. The
  // check has to see the number as parsed. A float passes as an id when it is whole and in range:
  // 7.0 does, 7.5 and 3.4e9 do not.
  const Case cases[] = {
      {"complete", [](json&) {}, ""},
      {"only the times",
       [](json& d) {
         // The new object is built from copies of both times before it replaces d, so reading d
         // here is fine. The case shows that the sample's other fields are optional.
         d = {{"startDateTime", d["startDateTime"]}, {"endDateTime", d["endDateTime"]}};
       },
       ""},
      {"not an object", [](json& d) { d = json::array(); }, "an event document is a JSON object, not array"},
      {"unknown field", [](json& d) { d["startDate"] = 1; }, "unknown field \"startDate\""},
      {"missing end", [](json& d) { d.erase("endDateTime"); }, "field \"endDateTime\" is missing"},
      {"wrong type", [](json& d) { d["name"] = 5; }, "field \"name\": type must be string, but is number"},
      {"list of wrong items",
       [](json& d) {
         d["loadingQuestions"] = {1, 2};
       },
       "field \"loadingQuestions\""},
      {"timestamp as a number", [](json& d) { d["startDateTime"] = 1798020000; },
       "field \"startDateTime\": a timestamp is"},
      {"timestamp seconds as text", [](json& d) { d["startDateTime"]["seconds"] = "soon"; },
       "field \"startDateTime.seconds\""},
      {"nanoseconds out of range", [](json& d) { d["endDateTime"]["nanoseconds"] = 1'000'000'000; },
       "field \"endDateTime.nanoseconds\""},
      {"end before start",
       [](json& d) {
         d["endDateTime"] = {{"seconds", 1}};
       },
       "field \"endDateTime\" lies before \"startDateTime\""},
      {"featured entry of the wrong type", [](json& d) { d["geolocationData"][0]["id"] = "3"; },
       "geolocationData[0]: field \"id\""},
      {"featured entries not a list", [](json& d) { d["geolocationData"] = "Monument07"; },
       "field \"geolocationData\": must be a list"},
      // Numbers that do not fit their field are refused, not wrapped into another value.
      {"nanoseconds that wrap into range", [](json& d) { d["endDateTime"]["nanoseconds"] = 4294967297LL; },
       "field \"endDateTime.nanoseconds\": 4294967297 is not an integer from -2147483648 to 2147483647"},
      {"seconds beyond 64 bits", [](json& d) { d["endDateTime"]["seconds"] = 18446744073709551615ULL; },
       "field \"endDateTime.seconds\": 18446744073709551615 is not an integer"},
      {"id that wraps to another's", [](json& d) { d["geolocationData"][0]["id"] = 4294967303LL; },
       "geolocationData[0]: field \"id\": 4294967303 is not an integer"},
      {"id as a float past the range", [](json& d) { d["geolocationData"][0]["id"] = 3.4e9; },
       "geolocationData[0]: field \"id\": 3400000000.0 is not an integer"},
      {"id with a fraction", [](json& d) { d["geolocationData"][0]["id"] = 7.5; },
       "geolocationData[0]: field \"id\": 7.5 is not an integer"},
      {"id as a whole float", [](json& d) { d["geolocationData"][0]["id"] = 7.0; }, ""},
      {"smallest id", [](json& d) { d["geolocationData"][0]["id"] = -2147483648LL; }, ""},
      {"largest id", [](json& d) { d["geolocationData"][0]["id"] = 2147483647LL; }, ""},
      {"coordinate beyond a float",
       [](json& d) {
         // 1e300 is an ordinary double but far above the largest float, about 3.4e38, so it cannot
         // be stored in the float list.
         d["geolocationData"][0]["location"] = {1e300, 0.0};
       },
       "geolocationData[0]: field \"location[0]\": 1e+300 is too large"},
  };
  for (const Case& c : cases) {
    json document = FullDocument();
    c.change(document);
    const std::string result = CheckEventDocument(document);
    // An empty message needs its own branch: every string contains the empty one, so HasSubstr
    // would accept an error text for a valid document.
    if (std::string(c.message).empty())
      EXPECT_EQ(result, "") << c.what;
    else
      EXPECT_THAT(result, HasSubstr(c.message)) << c.what;
  }
}

TEST(EventDocument, OnlyPlainIdsNameAFolder) {
  for (const char* id : {"ev1", "A-b_C9", "dpSX8gsS4kHm9ZxE9ZsE"})
    EXPECT_TRUE(IsEventFolderName(id)) << id;
  // Some of these would leave the parent folder or add a level to it, such as .., ../x and a/b. A
  // dot inside a name is refused as well, and so is a non-ASCII letter.
  for (const char* id : {"", ".", "..", "../x", "a/b", "a\\b", "a b", "a.b", "a\nb", "é", "~"})
    EXPECT_FALSE(IsEventFolderName(id)) << id;
}

TEST(EventAnswer, HasTheAnswerDocumentsFields) {
  const json document = EventAnswer{"ev1", {"No Answer", "4"}};
  EXPECT_EQ(document, json::parse(R"({"eventId": "ev1", "loadingAnswers": ["No Answer", "4"]})"));
}

} // namespace
} // namespace velmora
