/*
 * Runs PublishEvent against a SQLite document database in a temporary folder. Publish passes it a
 * callback that steps the world, and Stored steps the same world itself until a listener on
 * "events" has answered. The test first tries documents and ids that must be refused, checks that
 * the store is still empty, then publishes a good event and reads it back.
 */
#include "runner/EventStoreSteps.h"

#include "platform/DocumentDatabase.h"
#include "platform/cloud/DocumentDatabaseFactory.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <thread>

namespace velmora::runner {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

class PublishEventStepTest : public testing::WorldFixture {
protected:
  PublishEventStepTest() {
    world->Services().documentDatabase =
        cloud::CreateDocumentDatabase("sqlite:events.db", temp.Path(), world->Dispatcher());
  }

  // The stored event documents, by id.
  json Stored() {
    // Empty means no answer yet, which differs from an answer with no documents. Declared before
    // the subscription, it outlives the listener that writes to it.
    std::optional<json> seen;
    auto subscription =
        world->Services().documentDatabase->Listen("events", [&](const platform::QuerySnapshot& snapshot) {
          // A failed snapshot is skipped, so the wait goes on for a good one.
          if (!snapshot.Ok())
            return;
          json documents = json::object();
          for (const platform::Document& document : snapshot.documents)
            documents[document.Id()] = document.Data();
          seen = documents;
        });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!seen && std::chrono::steady_clock::now() < deadline) {
      world->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // After a timeout this is null, which is not equal to the empty object, so silence cannot pass
    // for an empty store.
    return seen.value_or(json());
  }

  bool Publish(const json& document, const std::string& id, std::string& failure) {
    return PublishEvent(
        *world, document, id, [this] { world->Step(); }, failure);
  }

  testing::TempFolder temp;
  json event = json::parse(R"({"name": "Founders' week",
                               "startDateTime": {"seconds": 1798020000, "nanoseconds": 0},
                               "endDateTime": {"seconds": 1798030000, "nanoseconds": 0}})");
};

TEST_F(PublishEventStepTest, RefusesWhatTheEventsCommandRefuses) {
  json misnamed = event;
  misnamed.erase("startDateTime");
  misnamed["startDate"] = event["startDateTime"];
  json reversed = event;
  // Now the end, 1798020000, lies 10000 seconds before the start.
  std::swap(reversed["startDateTime"], reversed["endDateTime"]);
  const struct {
    json document;
    std::string id;
    std::string why;
  } cases[] = {
      {misnamed, "ev1", "unknown field \"startDate\""},
      {reversed, "ev1", "lies before"},
      {event, "../ev1", "an event id is made of"},
  };
  for (const auto& c : cases) {
    std::string failure;
    EXPECT_FALSE(Publish(c.document, c.id, failure)) << c.why;
    EXPECT_THAT(failure, HasSubstr(c.why));
  }
  // Read only after all the refusals, so it shows that none of them wrote anything.
  EXPECT_EQ(Stored(), json::object());

  std::string failure;
  ASSERT_TRUE(Publish(event, "ev1", failure)) << failure;
  EXPECT_EQ(Stored(), json({{"ev1", event}}));
}

} // namespace
} // namespace velmora::runner
