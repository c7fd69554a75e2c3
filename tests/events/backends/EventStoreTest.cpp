// The event feed and the answer writes on a real document database: the embedded SQLite one and a
// PostgreSQL server that this program starts on loopback.
#include "events/EventsWorld.h"

#include "support/DatabaseBackends.h"

#include "core/PreferenceKeys.h"
#include "platform/FileStore.h"
#include "platform/cloud/CurlFileStore.h"
#include "platform/cloud/DocumentDatabaseFactory.h"

#include <gmock/gmock.h>

#include <fstream>
#include <optional>
#include <thread>

namespace velmora::events {
namespace {

using namespace velmora::testing;

using ::testing::ElementsAre;
using testing::PostgresBackend;
using testing::SqliteBackend;

// Runs the event feed and the answer writes against a database that replies in real time, so waits
// go through StepUntil instead of a fixed number of frames. Every typed test gets a new fixture
// and with it a new Backend object.
template <class Backend> class EventStore : public EventsWorld {
protected:
  void SetUp() override {
    // A fatal assertion inside a helper returns only from that helper. The wrapper makes SetUp
    // stop as well, so Address() and the bucket folder are not reached after a failed Prepare().
    ASSERT_NO_FATAL_FAILURE(EventsWorld::SetUp());
    ASSERT_NO_FATAL_FAILURE(backend.Prepare());
    Attach(backend.Address());
    std::filesystem::create_directories(Bucket());
    world->Services().fileStore = std::make_unique<cloud::CurlFileStore>(world->Dispatcher(), Bucket());
  }

  // Swaps the world's document database for one at `address`. SetUp calls it with the prepared
  // address, and a test may call it again to continue on another one, as the failed-write test
  // does.
  void Attach(const std::string& address) {
    world->Services().documentDatabase =
        cloud::CreateDocumentDatabase(address, backend.device.Path(), world->Dispatcher());
  }
  std::filesystem::path Bucket() const { return backend.device.Path() / "bucket"; }
  platform::DocumentDatabase& Database() { return *world->Services().documentDatabase; }

  // Frames until the condition holds, at most `wall` of real time (the database answers in real time).
  bool StepUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds wall = std::chrono::seconds(10)) {
    // The steady clock does not jump when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + wall;
    while (!done()) {
      // The condition is tested before the deadline, so one that already holds gives true without
      // a step. A condition that never holds gives false after `wall`.
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      world->Step();
      // The pause leaves real time for the database and download threads between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Returns once the write has reported its result, so writes made one after another are stored in
  // that order. Callers wrap it in ASSERT_NO_FATAL_FAILURE, because its assertions leave only this
  // function.
  void Publish(const std::string& id, const json& document) {
    std::optional<platform::WriteResult> result;
    Database().Set("events", id, document, [&](platform::WriteResult r) { result = std::move(r); });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); })) << "the write of " << id << " never completed";
    ASSERT_TRUE(result->Ok()) << result->error;
  }

  // The documents of a collection as the database holds them now.
  json Collection(const std::string& collection) {
    // Keeps the first snapshot and ignores later ones, so the result is one consistent state of
    // the collection. It is declared before `query` and therefore outlives it.
    std::optional<platform::QuerySnapshot> first;
    auto query = Database().Listen(collection, [&](const platform::QuerySnapshot& s) {
      if (!first)
        first = s;
    });
    EXPECT_TRUE(StepUntil([&] { return first.has_value(); }));
    json documents = json::object();
    if (!first || !first->Ok())
      return documents;
    for (const auto& document : first->documents)
      documents[document.Id()] = document.Data();
    return documents;
  }

  // The event runs from 3600 seconds before to 3600 seconds after the present, so it is live on
  // arrival. It is stored before OnCloudReady starts the feed, and a frame passes in between so
  // that the emptying of the events folder is already over.
  void StartFeedWithLiveEvent(std::vector<std::string> questions) {
    ASSERT_NO_FATAL_FAILURE(Publish("ev1", EventDocument(-3600, 3600, std::move(questions))));
    world->Step();
    api->OnCloudReady.Invoke();
    ASSERT_TRUE(StepUntil([&] { return api->isEventCurrentlyHappening; })) << "the live event never arrived";
  }

  Backend backend;
};

class BackendNames {
public:
  // Supplies the suffix of the suite's name, as in EventStore/Sqlite. Types other than
  // SqliteBackend are called Postgres, so a third backend needs its own case here.
  template <class T> static std::string GetName(int) {
    return std::is_same_v<T, SqliteBackend> ? "Sqlite" : "Postgres";
  }
};
using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
// Instantiates each TYPED_TEST below once per type in Backends. The test bodies reach the fixture
// through `this->` because its members depend on the template parameter.
TYPED_TEST_SUITE(EventStore, Backends, BackendNames);

TYPED_TEST(EventStore, PublishedEventsReachTheFeedWithTheirFoldersAndHeroPictures) {
  std::ofstream(this->Bucket() / "hero.png") << "a picture";
  json live = this->EventDocument(-3600, 3600, {"q0"}, {"Monument07"});
  live["heroImg"] = "file://" + (this->Bucket() / "hero.png").string();
  ASSERT_NO_FATAL_FAILURE(this->Publish("ev1", live));
  ASSERT_NO_FATAL_FAILURE(this->Publish(APIManager::IgnoredDocumentId, this->EventDocument(-3600, 3600)));
  json missingPicture = this->EventDocument(7200, 9000);
  // No file of this name is written, so this download has to fail while the one for "ev1"
  // succeeds.
  missingPicture["heroImg"] = "file://" + (this->Bucket() / "missing.png").string();
  // Starts 7200 seconds ahead and so is not live. Its id sorts before "ev1", which makes the live
  // event the last one examined.
  ASSERT_NO_FATAL_FAILURE(this->Publish("a-later", missingPicture));

  this->world->Step(); // the first frame empties the events folder
  this->api->OnCloudReady.Invoke();
  // Three documents were published, but the ignored one must not enter the list, which leaves two.
  ASSERT_TRUE(this->StepUntil([&] { return this->api->events.size() == 2; }));
  EXPECT_TRUE(this->api->isEventCurrentlyHappening)
      << "in id order \"ev1\" comes last; the ignored document is no event";
  EXPECT_EQ(this->api->currentEventId, "ev1");
  EXPECT_THAT(this->api->EventFeaturedMonument, ElementsAre("Monument07"));

  ASSERT_TRUE(this->StepUntil([&] { return this->Logged("Download exception for Hero Image: "); }));
  const auto picture = this->EventsFolder() / "ev1" / "heroImg.png";
  // The file lands on the store's thread before its completion reaches the main thread: wait for that.
  ASSERT_TRUE(this->StepUntil([&] { return this->Logged("File downloaded."); }));
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_EQ(std::filesystem::file_size(picture), std::string("a picture").size());
  EXPECT_FALSE(std::filesystem::exists(this->EventsFolder() / APIManager::IgnoredDocumentId));
  EXPECT_FALSE(std::filesystem::exists(this->EventsFolder() / "a-later" / "heroImg.png"));

  // Every change reruns the time check: the operator ends the event now.
  json ended = live;
  // The start stays 3600 seconds back and the end moves to one second before kStart, so the same
  // document now lies wholly in the past.
  ended["endDateTime"] = {{"seconds", this->kStart - 1}, {"nanoseconds", 0}};
  ASSERT_NO_FATAL_FAILURE(this->Publish("ev1", ended));
  ASSERT_TRUE(this->StepUntil([&] { return this->TimeStates()["ev1"] == "Finished"; }));
  EXPECT_FALSE(this->api->isEventCurrentlyHappening);
}

TYPED_TEST(EventStore, TwoAnswersInOneRunGiveOneAnswerDocumentWithBothSlots) {
  ASSERT_NO_FATAL_FAILURE(this->StartFeedWithLiveEvent({"q0", "q1", "q2", "q3", "q4"}));
  // The first argument is the slot, counted from zero: 1 and 4 fill the second and the last of
  // five slots, and the other three keep "No Answer".
  this->api->SendLoadingAnswerToDatabase(1, "4");
  const std::string id = this->api->newLoadingAnswer;
  EXPECT_EQ(id.size(), 20u);
  this->api->SendLoadingAnswerToDatabase(4, "More about the founders");
  EXPECT_EQ(this->api->newLoadingAnswer, id) << "one answer document per run";
  // The update is the later of the two writes, so once it is logged the message about the first
  // write must be there too.
  ASSERT_TRUE(this->StepUntil([&] { return this->Logged("Update data to the " + id + " document"); }));
  EXPECT_TRUE(this->Logged("Added data to the " + id + " document in the eventAnswers collection."));

  // Compares the whole collection, so a second answer document would fail the test as surely as a
  // wrong slot.
  EXPECT_EQ(this->Collection("eventAnswers"),
            json({{id,
                   {{"eventId", "ev1"},
                    {"loadingAnswers",
                     {"No Answer", "4", "No Answer", "No Answer", "More about the founders"}}}}}));
}

TYPED_TEST(EventStore, LaterRunDuringTheSameEventStoresNoAnswers) {
  // Set before the feed starts, so the event counts as one already taken part in when it arrives.
  this->Prefs().SetString(prefs::LastParticipatedEvent, "ev1");
  ASSERT_NO_FATAL_FAILURE(this->StartFeedWithLiveEvent({"q0", "q1"}));
  this->api->SendLoadingAnswerToDatabase(1, "5");
  EXPECT_EQ(this->Prefs().GetInt(prefs::EventPromptAnswered(1)), 1);
  // A write that is not made gives no signal to wait for, so the test runs on for a while and then
  // looks at the collection and the log.
  this->StepSeconds(3.0);
  EXPECT_EQ(this->Collection("eventAnswers"), json::object());
  EXPECT_FALSE(this->Logged("Added data"));
}

TYPED_TEST(EventStore, FailedAnswerWriteIsReportedAndTheNextAnswerCreatesTheDocumentAgain) {
  this->Attach(this->backend.UnreachableAddress());
  // The snapshot is handed over directly, since an unreachable database cannot deliver the event.
  this->api->OnEventUpdate(this->Snapshot({{"ev1", this->EventDocument(-3600, 3600, {"q0", "q1", "q2"})}}));
  ASSERT_TRUE(this->api->isEventCurrentlyHappening);

  this->api->SendLoadingAnswerToDatabase(1, "first");
  // Copied at once, because the failure empties newLoadingAnswer, as checked below.
  const std::string firstId = this->api->newLoadingAnswer;
  ASSERT_TRUE(this->StepUntil([&] { return this->Logged("Adding data to the " + firstId); }));
  EXPECT_FALSE(this->Logged("Added data to the"));
  EXPECT_TRUE(this->api->newLoadingAnswer.empty());

  // Not an update of a document that was never stored: the whole slot list is added again.
  this->api->SendLoadingAnswerToDatabase(2, "second");
  const std::string secondId = this->api->newLoadingAnswer;
  EXPECT_NE(secondId, firstId);
  ASSERT_TRUE(this->StepUntil([&] { return this->Logged("Adding data to the " + secondId); }));
  EXPECT_FALSE(this->Logged("Update data"));
  // The failed write did not lose the first answer: the local list still holds it in slot 1 next
  // to the new one in slot 2.
  EXPECT_THAT(this->api->currentEventAnswersList, ElementsAre("No Answer", "first", "second"));
}

} // namespace
} // namespace velmora::events
