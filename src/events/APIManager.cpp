/*
 * Keeps the list of cloud events current, fetches their hero pictures, and records a participant's
 * answers to the live event's prompts. The cloud-ready signal starts a live query; each good
 * snapshot rebuilds events from the cached feed_ entries and then raises OnEventsUpdated, which
 * leads through CheckEventDate() to Participate() for a live event. Participate() prepares the
 * question and answer lists that the answer half of the code relies on. Answers go into one
 * database document per event, while short routines change or close the prompt modal. Callbacks
 * hold a Ref to the manager and test it first, because they may run after it is gone.
 */
#include "events/APIManager.h"

#include "ar/ARContentManager.h"
#include "core/AppServices.h"
#include "core/PreferenceKeys.h"
#include "events/EventDocumentCheck.h"
#include "events/PromptModalController.h"
#include "platform/DeviceClock.h"
#include "platform/DocumentDatabase.h"
#include "platform/FileStore.h"
#include "platform/Files.h"
#include "platform/Preferences.h"
#include "ui/ViewManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace velmora {

APIManager::APIManager() = default;
APIManager::~APIManager() = default;

void APIManager::OnCreated() {
  OnCloudReady.Subscribe(this, [this] { StartListeningForEvents(); });
  OnEventsUpdated.Subscribe(this, [this] { CheckEventDate(); });
}

// Event folders hold the hero pictures of earlier runs; every run starts without them.
void APIManager::OnFirstFrame() {
  auto* files = GetWorld().Services().files.get();
  if (!files)
    return;
  // An entry that kept its folder name would count as known, and DownloadEventFiles() would not
  // create the folder again after the removal below.
  feed_.clear(); // the folders and pictures it knows of go now
  std::error_code error;
  const std::filesystem::path folder = files->PersistentDataFolder() / "events";
  if (std::filesystem::exists(folder, error))
    std::filesystem::remove_all(folder, error);
}

// With a device clock, the result is its start time moved on by the world's running time: a start
// of 12:00:00 and a Time() of 90.5 give 12:01:30.5.
std::chrono::system_clock::time_point APIManager::NowUtc() const {
  const auto* clock = GetWorld().Services().clock.get();
  const auto start = clock ? clock->StartUtc() : std::chrono::system_clock::now();
  return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                     std::chrono::duration<double>(GetWorld().Time()));
}

// --- the feed

void APIManager::StartListeningForEvents() {
  app::Log().Info("Start listening for events...");
  db = GetWorld().Services().documentDatabase.get();
  // Unlike the database, the file store may be absent without stopping the feed:
  // DownloadEventFiles() then skips the pictures only.
  storage = GetWorld().Services().fileStore.get();
  if (!db) {
    app::Log().Info("No event database is configured; events are off for this run");
    return;
  }
  // The registration lives as long as this manager: destroying it stops the snapshots.
  engine::Ref<APIManager> self(this);
  listener = db->Listen(EventsCollection, [self](const platform::QuerySnapshot& snapshot) {
    if (self)
      self->OnEventUpdate(snapshot);
  });
}

void APIManager::OnEventUpdate(const platform::QuerySnapshot& snapshot) {
  if (!snapshot.Ok()) {
    // The query retries on its own; the events of the last good snapshot stay as they are.
    app::Log().Info("Listening for events failed: " + snapshot.error);
    return;
  }
  // Must come before the loop: an unchanged document is not converted again, so its record has to
  // be back in the feed entry by then.
  ReclaimRecords();
  eventPathDictionary.clear();
  // Entries met in this snapshot are stamped with its number, and the rest are dropped after the
  // loop. If snapshot 1 lists A and B and snapshot 2 only B, A still carries 1 and is erased,
  // along with what was known of its folder and picture.
  const std::uint64_t thisSnapshot = ++snapshotCount_;
  for (const platform::Document& document : snapshot.documents) {
    const std::string& id = document.Id();
    const bool safeId = IsEventFolderName(id);
    // An id that is not a folder name is shown quoted so that it stays one log line.
    const std::string shownId = safeId ? id : nlohmann::json(id).dump();
    app::Log().Info("Found event with ID: " + shownId);
    FeedEntry& entry = feed_[id];
    entry.seen = thisSnapshot;
    // A live query hands out the document it parsed before while the stored text is unchanged, so a
    // document it has not handed out before is a changed event.
    if (entry.lent || entry.data != document.SharedData()) {
      auto conversion = document.ConvertTo<EventData>();
      if (!conversion.Ok()) {
        // Forgetting the data makes the next snapshot convert this document again instead of
        // taking the old record as current.
        entry.data.reset();
        app::Log().Info("Event documents not processed further: " + conversion.error);
        return;
      }
      entry.data = document.SharedData();
      entry.record = std::move(*conversion.record);
      entry.lent = false;
    }
    // This document is converted and stamped like the others, so its entry stays in the feed, but
    // it never becomes an event.
    if (id == IgnoredDocumentId)
      continue;
    // The ID becomes a folder name below "events", so one that could act as a path must not reach
    // DownloadEventFiles().
    if (!safeId) {
      app::Log().Info("Event skipped: its ID " + shownId + " is not made of letters, digits, '-' and '_'");
      continue;
    }
    // Has to run before the next line, which moves the record out of the entry. The Upcoming state
    // given there is only a start value; CheckEventDate() works out the real one from the dates.
    DownloadEventFiles(entry.record, id);
    events.emplace_back(id, Event{std::move(entry.record), EventTimeState::Upcoming});
    entry.lent = true;
  }
  std::erase_if(feed_, [thisSnapshot](const auto& item) { return item.second.seen != thisSnapshot; });
  OnEventsUpdated.Invoke();
}

// Moves each lent record from events back to its feed entry, which spares a new conversion when
// the document has not changed. The entry's record is usable only while lent is false.
void APIManager::ReclaimRecords() {
  for (auto& [id, event] : events)
    if (const auto entry = feed_.find(id); entry != feed_.end() && entry->second.lent) {
      entry->second.record = std::move(event.eventData);
      entry->second.lent = false;
    }
  events.clear();
}

void APIManager::DownloadEventFiles(const EventData& eventData, const std::string& eventId) {
  // Once the live event's questions are in use, another document must not replace them.
  if (!finishLoadingPromptsFromCloud)
    currentEventQeustionsList = eventData.loadingQuestions;
  if (!eventData.loadingQuestions.empty())
    app::Log().Info(eventData.loadingQuestions.front());

  auto* files = GetWorld().Services().files.get();
  if (!files)
    return; // a device without storage keeps no event files
  FeedEntry& entry = feed_[eventId];
  const bool known = !entry.folder.empty();
  const std::string folder =
      known ? entry.folder : (files->PersistentDataFolder() / "events" / eventId).string();

  eventPathDictionary[eventId] = folder;
  app::Log().Info("Event path for " + eventId + " set to: " + folder);
  // The picture's target comes from GetHeroImageLocalPath(), which is given no event ID, so the
  // current path must be set before FetchHeroImage() is called.
  SetCurrentEventPath(folder);
  // The folder is remembered only once it has been created, so a failed attempt is repeated at the
  // next snapshot that lists the event.
  if (!known) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
      app::Log().Info("Event folder " + folder + " cannot be created: " + error.message());
    else
      entry.folder = folder;
  }
  if (storage && entry.hero != eventData.heroImg)
    FetchHeroImage(entry, eventData.heroImg, eventId);
}

// A picture fetched (or being fetched) for the same address is not fetched again; a failed one is.
void APIManager::FetchHeroImage(FeedEntry& entry, const std::string& hero, const std::string& eventId) {
  // Noted before the download starts, so that further snapshots do not request the same address
  // while it is under way.
  entry.hero = hero;
  engine::Ref<APIManager> self(this);
  // The ID and address are captured by value, because the entry and its record can change or
  // vanish before the result arrives.
  storage->Download(hero, GetHeroImageLocalPath(), [self, eventId, hero](platform::DownloadResult result) {
    if (!self)
      return;
    if (result.Ok()) {
      self->GetWorld().Log().Info("File downloaded.");
      return;
    }
    self->GetWorld().Log().Info("Download exception for Hero Image: " +
                                (result.cancelled ? std::string("cancelled") : result.error));
    // Clears the address only if it is still the one that failed. If a.png fails after the
    // document has switched to b.png, the entry keeps b.png and that download is not requested
    // twice.
    if (const auto known = self->feed_.find(eventId);
        known != self->feed_.end() && known->second.hero == hero)
      known->second.hero.clear();
  });
}

void APIManager::CheckEventDate() {
  const auto now = NowUtc();
  for (auto& [id, event] : events) {
    event.currentTimeState = TimeStateAt(event.eventData.startDateTime, event.eventData.endDateTime, now);
    switch (event.currentTimeState) {
    case EventTimeState::Upcoming:
      isEventCurrentlyHappening = false;
      app::Log().Info("Event Coming up!");
      break;
    case EventTimeState::Live:
      isEventCurrentlyHappening = true;
      // Both the event and its ID must be set before Participate(), which compares and stores the
      // ID and reads the questions from the event.
      currentEvent = event.eventData;
      currentEventId = id;
      Participate();
      break;
    case EventTimeState::Finished:
      isEventCurrentlyHappening = false;
      app::Log().Info("Event Finish");
      break;
    }
  }
}

void APIManager::Participate() {
  platform::Preferences& preferences = app::Prefs();
  // Compares against the stored ID, so this has to happen before the new ID is written below. For
  // the same event, the answer slots and answered flags are left as they are.
  if (!CheckIfParticipatedSameEvent()) {
    app::Log().Info("Participated different event");
    // Loaded first because the loop below takes its length from the question list: three questions
    // give three NoAnswer slots and reset flags 0 to 2.
    LoadCurrentEventQuestion(*currentEvent);
    preferences.SetString(prefs::LastParticipatedEvent, currentEventId);
    // The slots belong to this event alone, index for index.
    currentEventAnswersList.clear();
    for (std::size_t i = 0; i < currentEventQeustionsList.size(); ++i) {
      currentEventAnswersList.emplace_back(NoAnswer);
      preferences.SetInt(prefs::EventPromptAnswered(static_cast<int>(i)), 0);
    }
    waitingToBeLoadPromptQuestionList.clear();
  } else {
    LoadCurrentEventQuestion(*currentEvent);
    waitingToBeLoadPromptQuestionList.clear();
    app::Log().Info("Participated same event");
  }
  // The featured picture is the live event's, not that of the last document processed.
  if (const auto path = eventPathDictionary.find(currentEventId); path != eventPathDictionary.end())
    SetCurrentEventPath(path->second);
  LoadEventFeaturedMonument(*currentEvent);
  app::Log().Info("On Event Date");
}

void APIManager::LoadCurrentEventQuestion(const EventData& eventData) {
  // Taken at every check of a live event, so that the list in use is always the live event's.
  currentEventQeustionsList = eventData.loadingQuestions;
  if (finishLoadingPromptsFromCloud)
    return;
  // From here on DownloadEventFiles() no longer overwrites the question list with that of
  // whichever document it handles.
  finishLoadingPromptsFromCloud = true;
  app::Log().Info("Event prompts loaded: " + std::to_string(currentEventQeustionsList.size()) + " questions");
}

void APIManager::LoadEventFeaturedMonument(const EventData& eventData) {
  // Takes at most the first three place names; with two places it stops after index 1.
  for (std::size_t i = 0; i < eventData.geolocationData.size() && i < 3; ++i)
    EventFeaturedMonument.push_back(eventData.geolocationData[i].name);
  featCopy = eventData.featCopy;
  featImg = eventData.featImg;
}

bool APIManager::CheckIfParticipatedSameEvent() const {
  return app::Prefs().GetString(prefs::LastParticipatedEvent) == currentEventId;
}

// --- the answers

void APIManager::SendLoadingAnswerToDatabase(int answerIndex, const std::string& answer) {
  // Set even when the answer is not stored; for index 4 it also keeps
  // CheckForSecondMonumentPlacedQuestion() from queueing that question.
  app::Prefs().SetInt(prefs::EventPromptAnswered(answerIndex), 1);
  if (!isEventCurrentlyHappening) {
    StartRoutine(UnloadPromptModalWithoutResponse());
    return;
  }
  // With three slots, indexes 0 to 2 are accepted; -1 or 3 only shows the closing response and
  // writes nothing.
  if (answerIndex < 0 || static_cast<std::size_t>(answerIndex) >= currentEventAnswersList.size()) {
    StartRoutine(WaitForUnloadPromptModal());
    return;
  }
  currentEventAnswersList[static_cast<std::size_t>(answerIndex)] = answer;
  WriteAnswer(EventAnswer{currentEventId, currentEventAnswersList});

  if (CheckForQuestionWaitingToBeLoad()) {
    ++currentLoadingPromptIndex;
    // The index is passed by value, so the routine can still use it after its wait although the
    // queue entry is removed on the next line.
    StartRoutine(WaitForLoadNextPrompt(waitingToBeLoadPromptQuestionList.front().questionIndex));
    waitingToBeLoadPromptQuestionList.pop_front();
    if (CheckForQuestionWaitingToBeLoad())
      if (PromptModalController* modal = ViewManager::instance().GetUI_PromptModalView())
        modal->loadingPromptCount = 1;
    return;
  }
  // The first prompt closes without a response view; the others show one before closing.
  StartRoutine(answerIndex == 0 ? UnloadPromptModalWithoutResponse() : WaitForUnloadPromptModal());
}

// Creates one document per event and afterwards updates only its loadingAnswers field, always with
// the whole list. Two answers for event A cause an Add and then an Update; the first answer for
// event B causes an Add again.
void APIManager::WriteAnswer(const EventAnswer& answer) {
  if (!db)
    db = GetWorld().Services().documentDatabase.get();
  if (!db) {
    app::Log().Info("No event database is configured; the answer is not stored");
    return;
  }
  engine::Ref<APIManager> self(this);
  if (newLoadingAnswer.empty() || answerDocumentEventId_ != answer.eventId) {
    answerDocumentEventId_ = answer.eventId;
    // Add() returns the document's ID at once, so a following answer can update it before the
    // result is in.
    newLoadingAnswer = db->Add(AnswersCollection, nlohmann::json(answer), [self](platform::AddResult result) {
      if (!self)
        return;
      if (result.Ok()) {
        app::Log().Info("Added data to the " + result.id + " document in the eventAnswers collection.");
        return;
      }
      app::Log().Info("Adding data to the " + result.id +
                      " document in the eventAnswers collection failed: " + result.error);
      // The next answer creates the document again, with every slot given so far.
      if (self->newLoadingAnswer == result.id)
        self->newLoadingAnswer.clear();
    });
    return;
  }
  // Copied for the callback, since newLoadingAnswer may name another document by the time the
  // result arrives.
  const std::string id = newLoadingAnswer;
  db->Update(AnswersCollection, id, "loadingAnswers", nlohmann::json(answer.loadingAnswers),
             [self, id](platform::WriteResult result) {
               if (!self)
                 return;
               if (result.Ok())
                 app::Log().Info("Update data to the " + id + " document in the eventAnswers collection.");
               else
                 app::Log().Info("Updating data of the " + id +
                                 " document in the eventAnswers collection failed: " + result.error);
             });
}

// Only queues the question, and only if it is unanswered, at least two different monuments are
// placed and the event has five or more slots. SendLoadingAnswerToDatabase() shows it after the
// next stored answer.
void APIManager::CheckForSecondMonumentPlacedQuestion() {
  constexpr int secondMonumentPrompt = 4;
  if (app::PrefFlag(prefs::EventPromptAnswered(secondMonumentPrompt)))
    return;
  if (ARContentManager::instance().UniqueMonumnetPlacedCount < 2)
    return;
  if (currentEventAnswersList.size() <= static_cast<std::size_t>(secondMonumentPrompt))
    return;
  waitingToBeLoadPromptQuestionList.push_back(
      {secondMonumentPrompt, currentEventAnswersList[static_cast<std::size_t>(secondMonumentPrompt)]});
}

engine::Routine APIManager::WaitForLoadNextPrompt(int promptIndex) {
  co_await engine::WaitSeconds(0.5);
  ViewManager& views = ViewManager::instance();
  views.LoadPromptViewModal(PromptModal::TextFieldInput, promptIndex);
  if (PromptModalController* modal = views.GetUI_PromptModalView())
    modal->SetCurrentLoadingPromptIndex(currentLoadingPromptIndex);
}

// The response view appears after 0.05 seconds and is closed 2 seconds later.
engine::Routine APIManager::WaitForUnloadPromptModal() {
  co_await engine::WaitSeconds(0.05);
  ViewManager::instance().LoadPromptViewModal(PromptModal::AfterPromptResponse, -1);
  co_await engine::WaitSeconds(2.0);
  ViewManager::instance().UnloadPromptModalView();
  currentLoadingPromptIndex = 1;
}

engine::Routine APIManager::UnloadPromptModalWithoutResponse() {
  co_await engine::WaitSeconds(0.02);
  ViewManager::instance().UnloadPromptModalView();
  currentLoadingPromptIndex = 1;
}

} // namespace velmora
