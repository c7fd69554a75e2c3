/*
 * Hands made-up snapshots to the event feed and reads back its public state, the stored
 * preferences, the event folders and the log. Events are placed relative to the simulated clock,
 * so stepping the world moves an event from live to finished. A snapshot's documents are read
 * first, and the time check follows once that has worked; it picks the current event and, for an
 * event newly seen on the device, fills the answer slots. The order of documents and the stored id
 * of the last event therefore matter to the results.
 */
#include "EventsWorld.h"

#include "core/PreferenceKeys.h"
#include "events/EventTimeState.h"

#include <gmock/gmock.h>

#include <fstream>

namespace velmora::events {
namespace {

using namespace velmora::testing;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EventTimeState, BothEndsBelongToTheEventToTheNanosecond) {
  const platform::Timestamp start{1000, 500}, end{2000, 250};
  // Turns a timestamp into a clock reading, so now can lie one nanosecond to either side of a
  // bound. This needs a system_clock that counts nanoseconds.
  auto at = [](std::int64_t seconds, std::int32_t nanoseconds) {
    return platform::Timestamp{seconds, nanoseconds}.ToTimePoint();
  };
  struct Case {
    const char* what;
    std::chrono::system_clock::time_point now;
    EventTimeState expected;
  };
  const Case cases[] = {
      {"long before", at(0, 0), EventTimeState::Upcoming},
      {"1 ns before the start", at(1000, 499), EventTimeState::Upcoming},
      {"at the start", at(1000, 500), EventTimeState::Live},
      {"inside", at(1500, 0), EventTimeState::Live},
      {"at the end", at(2000, 250), EventTimeState::Live},
      {"1 ns after the end", at(2000, 251), EventTimeState::Finished},
      {"1 s after the end", at(2001, 250), EventTimeState::Finished},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeStateAt(start, end, c.now), c.expected) << c.what;
}

class EventFeed : public EventsWorld {};

TEST_F(EventFeed, EventEndingNowIsLiveAndFinishedOneSecondLater) {
  // The window ends at offset 0, the device's start time, so the event is in its last live moment.
  // The same snapshot is delivered again after 60 frames have moved the clock by a second.
  const auto snapshot = Snapshot({{"ev1", EventDocument(-3600, 0, {"q0"})}});
  api->OnEventUpdate(snapshot);
  EXPECT_EQ(TimeStates()["ev1"], "Live");
  EXPECT_TRUE(api->isEventCurrentlyHappening);
  EXPECT_EQ(api->currentEventId, "ev1");

  StepSeconds(1.0);
  api->OnEventUpdate(snapshot);
  EXPECT_EQ(TimeStates()["ev1"], "Finished");
  EXPECT_FALSE(api->isEventCurrentlyHappening);
  EXPECT_TRUE(Logged("Event Finish"));
}

TEST_F(EventFeed, LastEventInOrderDecidesHappeningWhileCurrentEventStaysTheLiveOne) {
  api->OnEventUpdate(Snapshot({{"a-live", EventDocument(-60, 60, {"q0"})},
                               {"b-finished", EventDocument(-7200, -3600, {"old"})},
                               {"c-upcoming", EventDocument(3600, 7200)}}));
  // The flag follows the last document, c-upcoming, and is false although a-live is running. The
  // current event is kept apart from it: documents after the live one do not replace it.
  EXPECT_FALSE(api->isEventCurrentlyHappening);
  EXPECT_EQ(api->currentEventId, "a-live");
  ASSERT_TRUE(api->currentEvent.has_value());
  EXPECT_EQ(api->currentEvent->loadingQuestions, std::vector<std::string>{"q0"});
  EXPECT_EQ(TimeStates(), (std::map<std::string, std::string>{
                              {"a-live", "Live"}, {"b-finished", "Finished"}, {"c-upcoming", "Upcoming"}}));
  EXPECT_TRUE(Logged("Event Coming up!"));
}

TEST_F(EventFeed, NewlySeenLiveEventResetsAnsweredFlagsAndFillsNoAnswerSlots) {
  // A stored id other than ev1 makes the event count as newly seen, which is what resets the flags
  // and fills the slots.
  Prefs().SetString(prefs::LastParticipatedEvent, "an-older-event");
  for (int i = 0; i < 3; ++i)
    Prefs().SetInt(prefs::EventPromptAnswered(i), 1);
  Prefs().SetInt(prefs::EventPromptAnswered(5), 1); // beyond this event's questions: untouched

  api->OnEventUpdate(
      Snapshot({{"ev1", EventDocument(-60, 60, {"q0", "q1", "q2"},
                                      {"Monument07", "Monument12", "Monument04", "Monument09"})}}));

  EXPECT_EQ(Prefs().GetString(prefs::LastParticipatedEvent), "ev1");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Prefs().GetInt(prefs::EventPromptAnswered(i)), 0) << i;
  EXPECT_EQ(Prefs().GetInt(prefs::EventPromptAnswered(5)), 1);
  EXPECT_THAT(api->currentEventAnswersList, ElementsAre("No Answer", "No Answer", "No Answer"));
  EXPECT_TRUE(api->finishLoadingPromptsFromCloud);
  EXPECT_EQ(api->currentEventQeustionsList, (std::vector<std::string>{"q0", "q1", "q2"}));
  // Four featured names go in and the first three come out, in document order.
  EXPECT_THAT(api->EventFeaturedMonument, ElementsAre("Monument07", "Monument12", "Monument04"));
  EXPECT_EQ(api->featCopy, "Featured tonight");
  EXPECT_EQ(api->featImg, "file:///feat.png");
  EXPECT_TRUE(Logged("Participated different event"));
  EXPECT_TRUE(Logged("On Event Date"));
}

TEST_F(EventFeed, LaterRunDuringTheSameEventLeavesTheSlotsEmptyAndTheFlagsAsStored) {
  // The stored id already matches, as after a restart during the event, so no slots are created
  // and flag 1 stays set.
  Prefs().SetString(prefs::LastParticipatedEvent, "ev1");
  Prefs().SetInt(prefs::EventPromptAnswered(1), 1);
  api->OnEventUpdate(Snapshot({{"ev1", EventDocument(-60, 60, {"q0", "q1"})}}));

  EXPECT_TRUE(api->isEventCurrentlyHappening);
  EXPECT_THAT(api->currentEventAnswersList, IsEmpty());
  EXPECT_EQ(Prefs().GetInt(prefs::EventPromptAnswered(1)), 1);
  EXPECT_TRUE(Logged("Participated same event"));

  // With no slot for it, an answer is not stored.
  api->SendLoadingAnswerToDatabase(0, "Yes");
  EXPECT_THAT(api->currentEventAnswersList, IsEmpty());
  EXPECT_TRUE(api->newLoadingAnswer.empty());
}

TEST_F(EventFeed, SecondSnapshotOfTheSameLiveEventClearsTheQueueAndAppendsFeaturedAgain) {
  const auto snapshot =
      Snapshot({{"ev1", EventDocument(-60, 60, {"q0", "q1", "q2", "q3", "q4"}, {"Monument07"})}});
  api->OnEventUpdate(snapshot);
  api->waitingToBeLoadPromptQuestionList.push_back({4, "No Answer"});
  // A value other than the initial one shows whether the second snapshot refills the slots. The
  // first snapshot has stored ev1 as the last event, so the second is not a new sighting.
  api->currentEventAnswersList[1] = "3";

  api->OnEventUpdate(snapshot);
  EXPECT_THAT(api->waitingToBeLoadPromptQuestionList, IsEmpty());
  EXPECT_THAT(api->EventFeaturedMonument, ElementsAre("Monument07", "Monument07"));
  EXPECT_EQ(api->currentEventAnswersList[1], "3") << "the slots are filled only when the event is newly seen";
}

TEST_F(EventFeed, IgnoredDocumentIsNeverAnEventAndNeverGetsAFolder) {
  api->OnEventUpdate(Snapshot({{APIManager::IgnoredDocumentId, EventDocument(-60, 60, {"not an event"})},
                               {"ev1", EventDocument(3600, 7200)}}));
  ASSERT_EQ(api->events.size(), 1u);
  EXPECT_EQ(api->events[0].first, "ev1");
  EXPECT_EQ(api->eventPathDictionary.count(APIManager::IgnoredDocumentId), 0u);
  EXPECT_FALSE(std::filesystem::exists(EventsFolder() / APIManager::IgnoredDocumentId));
  EXPECT_TRUE(std::filesystem::is_directory(EventsFolder() / "ev1"));
  EXPECT_FALSE(api->isEventCurrentlyHappening);
  // Being ignored does not keep the document out of the log; its id is still reported as found.
  EXPECT_TRUE(Logged(std::string("Found event with ID: ") + APIManager::IgnoredDocumentId));
}

TEST_F(EventFeed, DocumentThatCannotBeReadEndsTheProcessingOfThatSnapshot) {
  json unreadable = EventDocument(-60, 60);
  unreadable["loadingQuestions"] = "not a list";
  api->OnEventUpdate(Snapshot({{"a-first", EventDocument(-60, 60, {"q0"})},
                               {"b-broken", unreadable},
                               {"c-after", EventDocument(-60, 60)}}));

  ASSERT_EQ(api->events.size(), 1u);
  EXPECT_EQ(api->events[0].first, "a-first");
  // The window of a-first is live, but its record still shows the state it starts with, because
  // the time check waits until the whole snapshot has been read.
  EXPECT_EQ(TimeStates()["a-first"], "Upcoming") << "the time check must not run";
  EXPECT_FALSE(api->isEventCurrentlyHappening);
  EXPECT_TRUE(api->currentEventId.empty());
  EXPECT_FALSE(std::filesystem::exists(EventsFolder() / "c-after"));
  EXPECT_TRUE(Logged("b-broken cannot be read: field \"loadingQuestions\""));

  // The next snapshot is processed in full again.
  api->OnEventUpdate(
      Snapshot({{"a-first", EventDocument(-60, 60, {"q0"})}, {"c-after", EventDocument(-60, 60)}}));
  EXPECT_EQ(api->events.size(), 2u);
  // Both events are live here, and the later one in snapshot order becomes the current event.
  EXPECT_EQ(api->currentEventId, "c-after");
}

TEST_F(EventFeed, IdsThatAreNotPlainFolderNamesAreLoggedAndSkipped) {
  for (const std::string id : {"../escape", "a/b", "..", "with space", "ev.1", "line\nbreak", "ünï"}) {
    SCOPED_TRACE(id);
    // A good document follows each bad id. Unlike a document that cannot be read, a bad id costs
    // just its own document, and the rest of the snapshot goes on.
    api->OnEventUpdate(
        Snapshot({{id, EventDocument(-60, 60, {"q0"})}, {"ok-Event_2", EventDocument(3600, 7200)}}));
    ASSERT_EQ(api->events.size(), 1u);
    EXPECT_EQ(api->events[0].first, "ok-Event_2");
    EXPECT_EQ(api->eventPathDictionary.size(), 1u);
    EXPECT_FALSE(api->isEventCurrentlyHappening);
    // The id is logged as a JSON string, so a line break in it appears as a backslash and an n,
    // and the entry stays on one line.
    EXPECT_TRUE(Logged("Event skipped: its ID " + json(id).dump()));
  }
  // Taken as a path below the events folder, ../escape would end up beside it, which is where this
  // looks.
  EXPECT_FALSE(std::filesystem::exists(EventsFolder().parent_path() / "escape"));
  for (const auto& line : device->LogCapture().Lines())
    EXPECT_EQ(line.message.find('\n'), std::string::npos) << "an id must not break a log line";
}

TEST_F(EventFeed, EventFoldersOfEarlierRunsAreRemovedOnTheFirstFrame) {
  // The folder is created after SetUp and before the first Step, so it stands for one left by an
  // earlier run. The events folder itself must go, not just its content.
  std::filesystem::create_directories(EventsFolder() / "old");
  std::ofstream(EventsFolder() / "old" / "heroImg.png") << "picture";
  world->Step();
  EXPECT_FALSE(std::filesystem::exists(EventsFolder()));
}

TEST_F(EventFeed, EachEventGetsItsFolderAndTheLiveEventKeepsItsQuestionsAndPicture) {
  api->OnEventUpdate(Snapshot({{"a-live", EventDocument(-60, 60, {"live q0", "live q1"})},
                               {"b-later", EventDocument(3600, 7200, {"later q0"})}}));
  const std::string liveFolder = (EventsFolder() / "a-live").string();
  EXPECT_EQ(api->eventPathDictionary.at("a-live"), liveFolder);
  EXPECT_EQ(api->eventPathDictionary.at("b-later"), (EventsFolder() / "b-later").string());
  EXPECT_TRUE(Logged("Event path for a-live set to: " + liveFolder));

  // A later snapshot processes "b-later" last; the prompts and the featured picture stay the live event's.
  api->OnEventUpdate(Snapshot({{"a-live", EventDocument(-60, 60, {"live q0", "live q1"})},
                               {"b-later", EventDocument(3600, 7200, {"later q0"})}}));
  // b-later is read after a-live and has a question of its own, so it would overwrite the list if
  // a live event did not hold on to it.
  EXPECT_EQ(api->currentEventQeustionsList, (std::vector<std::string>{"live q0", "live q1"}));
  EXPECT_EQ(api->GetHeroImageLocalPath(), liveFolder + "/heroImg.png");
}

TEST_F(EventFeed, BeforeAnyLiveEventTheQuestionsAreThoseOfTheLastDocument) {
  api->OnEventUpdate(
      Snapshot({{"a", EventDocument(3600, 7200, {"a q0"})}, {"b", EventDocument(3600, 7200, {"b q0"})}}));
  EXPECT_FALSE(api->finishLoadingPromptsFromCloud);
  // With no live event, each document's questions replace those before it, so those of b remain.
  // GetCurrentEventPath follows the last document in the same way.
  EXPECT_EQ(api->currentEventQeustionsList, std::vector<std::string>{"b q0"});
  EXPECT_EQ(api->GetCurrentEventPath(), (EventsFolder() / "b").string());
}

TEST_F(EventFeed, FailedSnapshotKeepsTheEventsOfTheLastGoodOne) {
  api->OnEventUpdate(Snapshot({{"ev1", EventDocument(-60, 60, {"q0"})}}));
  // This snapshot has an error and no documents. The error has to decide, or the empty list would
  // look as if the events had been withdrawn.
  platform::QuerySnapshot failed;
  failed.error = "connection lost";
  api->OnEventUpdate(failed);
  EXPECT_EQ(api->events.size(), 1u);
  EXPECT_TRUE(api->isEventCurrentlyHappening);
  EXPECT_TRUE(Logged("Listening for events failed: connection lost"));
}

TEST_F(EventFeed, NewlySeenEventReplacesTheSlotsOfAnEarlierEventOfTheSameRun) {
  // first ends at offset 0 and is still live now; one second later it is finished, and second,
  // which starts at offset 0, is running. Three slots must become two, so they are replaced and
  // not extended.
  api->OnEventUpdate(Snapshot({{"first", EventDocument(-60, 0, {"q0", "q1", "q2"})}}));
  ASSERT_EQ(api->currentEventAnswersList.size(), 3u);
  StepSeconds(1.0);
  api->OnEventUpdate(Snapshot({{"first", EventDocument(-60, 0, {"q0", "q1", "q2"})},
                               {"second", EventDocument(0, 3600, {"s0", "s1"})}}));
  EXPECT_EQ(api->currentEventId, "second");
  EXPECT_EQ(api->currentEventQeustionsList, (std::vector<std::string>{"s0", "s1"}));
  EXPECT_THAT(api->currentEventAnswersList, ElementsAre("No Answer", "No Answer"));
}

TEST_F(EventFeed, CloudReadyWithoutADatabaseLeavesTheFeedOff) {
  world->Step();
  // No database service is installed in this world, so the feed logs its start and leaves its
  // state as it was.
  api->OnCloudReady.Invoke();
  EXPECT_TRUE(Logged("Start listening for events..."));
  EXPECT_TRUE(api->events.empty());
  EXPECT_FALSE(api->isEventCurrentlyHappening);
}

} // namespace
} // namespace velmora::events
