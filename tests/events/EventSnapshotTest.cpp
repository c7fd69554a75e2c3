// Later snapshots reuse what earlier ones did: records of unchanged documents, existing folders and hero
// pictures already fetched. What every snapshot shows (log lines, folders, order) stays.
#include "EventsWorld.h"

#include "platform/FileStore.h"

#include <gmock/gmock.h>

namespace velmora::events {
namespace {

using namespace velmora::testing;
using ::testing::ElementsAre;

// Records every download and completes it at once with the configured outcome.
class RecordingFileStore final : public platform::FileStore {
public:
  // Answers inside the call and writes no file, so the feed has the result before its own call
  // returns, and tests look at the recorded list instead of the disk.
  void Download(const std::string& address, const std::filesystem::path& destination,
                std::function<void(platform::DownloadResult)> done) override {
    fetched.push_back(address + " -> " + destination.filename().string());
    done(platform::DownloadResult{failWith, false});
  }
  std::vector<std::string> fetched;
  // Empty means success. It is read at each download, so a test can make one fetch fail and the
  // next succeed.
  std::string failWith;
};

class EventSnapshots : public EventsWorld {
protected:
  void SetUp() override {
    EventsWorld::SetUp();
    auto store = std::make_unique<RecordingFileStore>();
    // A plain pointer kept before ownership moves to the world's services; it is valid until
    // TearDown destroys the world. The store has to be in place before StartListeningForEvents,
    // which takes it.
    files = store.get();
    world->Services().fileStore = std::move(store);
    api->StartListeningForEvents(); // no database: only the file store is taken
  }
  static json WithHero(json document, const std::string& hero) {
    document["heroImg"] = hero;
    return document;
  }
  // Counts lines equal to the text, whereas Logged also accepts a part of a line. Adding the
  // comparison's bool counts 1 for each match.
  std::size_t Count(const std::string& line) const {
    std::size_t count = 0;
    for (const auto& entry : device->LogCapture().Lines())
      count += entry.message == line;
    return count;
  }
  RecordingFileStore* files = nullptr;
};

TEST_F(EventSnapshots, ChangedDocumentsAreReadAgainAndUnchangedOnesKeepTheirRecords) {
  api->OnEventUpdate(
      Snapshot({{"a", EventDocument(-60, 60, {"old question"})}, {"b", EventDocument(3600, 7200)}}));
  api->OnEventUpdate(
      Snapshot({{"a", EventDocument(-60, 60, {"new question"})}, {"b", EventDocument(3600, 7200)}}));
  ASSERT_EQ(api->events.size(), 2u);
  EXPECT_THAT(api->events[0].second.eventData.loadingQuestions, ElementsAre("new question"));
  // b did not change, and its record must still hold its real values after being carried over, not
  // be left empty.
  EXPECT_EQ(api->events[1].second.eventData.startDateTime.seconds, kStart + 3600);
  EXPECT_THAT(api->currentEventQeustionsList, ElementsAre("new question"));

  // A third snapshot without changes still holds both records, in snapshot order.
  api->OnEventUpdate(
      Snapshot({{"a", EventDocument(-60, 60, {"new question"})}, {"b", EventDocument(3600, 7200)}}));
  ASSERT_EQ(api->events.size(), 2u);
  EXPECT_EQ(api->events[0].first, "a");
  EXPECT_THAT(api->events[0].second.eventData.loadingQuestions, ElementsAre("new question"));
  EXPECT_EQ(api->events[1].second.eventData.endDateTime.seconds, kStart + 7200);
}

TEST_F(EventSnapshots, EveryDocumentIsLoggedOnEverySnapshotEvenUnchanged) {
  const auto snapshot = Snapshot({{"a", EventDocument(3600, 7200, {"first"})}});
  api->OnEventUpdate(snapshot);
  api->OnEventUpdate(snapshot);
  EXPECT_EQ(Count("Found event with ID: a"), 2u);
  EXPECT_EQ(Count("first"), 2u);
  EXPECT_EQ(Count("Event path for a set to: " + (EventsFolder() / "a").string()), 2u);
}

TEST_F(EventSnapshots, RecordsTakenOutOfEventsAreReadAgain) {
  const auto snapshot = Snapshot({{"a", EventDocument(3600, 7200, {"q"})}});
  api->OnEventUpdate(snapshot);
  api->events.clear(); // the feed's list is public; what it lent there may be gone
  // The document is the same as before, so the missing record is the one sign that it must be read
  // again; skipping it as unchanged would leave the event without data.
  api->OnEventUpdate(snapshot);
  ASSERT_EQ(api->events.size(), 1u);
  EXPECT_THAT(api->events[0].second.eventData.loadingQuestions, ElementsAre("q"));
}

TEST_F(EventSnapshots, HeroPictureIsFetchedOncePerAddressAndAgainAfterAFailure) {
  api->OnEventUpdate(Snapshot({{"a", WithHero(EventDocument(3600, 7200), "gs://hero-1")}}));
  api->OnEventUpdate(Snapshot({{"a", WithHero(EventDocument(3600, 7200), "gs://hero-1")}}));
  EXPECT_THAT(files->fetched, ElementsAre("gs://hero-1 -> heroImg.png"));

  // The failed fetch of hero-2 must not count as done: the next snapshot asks for the same address
  // again. With hero-1 asked for once over two snapshots, that makes three entries.
  files->failWith = "unreachable";
  api->OnEventUpdate(Snapshot({{"a", WithHero(EventDocument(3600, 7200), "gs://hero-2")}}));
  files->failWith.clear();
  api->OnEventUpdate(Snapshot({{"a", WithHero(EventDocument(3600, 7200), "gs://hero-2")}}));
  EXPECT_THAT(files->fetched, ElementsAre("gs://hero-1 -> heroImg.png", "gs://hero-2 -> heroImg.png",
                                          "gs://hero-2 -> heroImg.png"));
  EXPECT_TRUE(Logged("Download exception for Hero Image: unreachable"));
}

TEST_F(EventSnapshots, EventThatLeavesAndComesBackGetsItsFolderAndPictureAgain) {
  const auto with = Snapshot({{"a", EventDocument(3600, 7200)}});
  api->OnEventUpdate(with);
  // An empty snapshot makes the feed forget the event, including that its folder was made and its
  // picture fetched. Without that, the return would find no folder and count one download instead
  // of two.
  api->OnEventUpdate(Snapshot({}));
  std::filesystem::remove_all(EventsFolder() / "a");
  api->OnEventUpdate(with);
  EXPECT_TRUE(std::filesystem::is_directory(EventsFolder() / "a"));
  EXPECT_EQ(files->fetched.size(), 2u);
}

} // namespace
} // namespace velmora::events
