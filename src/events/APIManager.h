#pragma once

#include "core/MonoSingleton.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "events/Event.h"
#include "events/EventAnswer.h"
#include "events/EventData.h"
#include "events/PromptModal.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmora::platform {
class DocumentDatabase;
class FileStore;
class Subscription;
struct QuerySnapshot;
} // namespace velmora::platform

namespace velmora {

// The live event feed and the prompts' answers. It listens to the "events" collection for the whole run
// (from OnCloudReady on), keeps every event's record, folder and hero picture, decides at every snapshot
// which event is live against the device's UTC clock, and writes the answers of the live event's
// prompts to the "eventAnswers" collection. Everything runs on the main thread: snapshots and
// completions arrive through the world's dispatcher.
class APIManager : public MonoSingleton<APIManager> {
public:
  // The one document of the collection that is not an event.
  static constexpr const char* IgnoredDocumentId = "dpSX8gsS4kHm9ZxE9ZsE";
  static constexpr const char* EventsCollection = "events";
  static constexpr const char* AnswersCollection = "eventAnswers";
  static constexpr const char* NoAnswer = "No Answer";

  APIManager();
  ~APIManager() override;
  APIManager(const APIManager&) = delete;
  APIManager& operator=(const APIManager&) = delete;

  engine::Event<> OnCloudReady;
  engine::Event<> OnEventsUpdated;

  // --- the feed
  std::vector<std::pair<std::string, Event>> events; // id -> event, in snapshot order
  std::map<std::string, std::string> eventPathDictionary;
  std::optional<EventData> currentEvent; // never cleared once set
  std::string currentEventId;
  bool isEventCurrentlyHappening = false;
  bool finishLoadingPromptsFromCloud = false;
  std::vector<std::string> currentEventQeustionsList;
  std::vector<std::string> EventFeaturedMonument;
  std::string featCopy;
  std::string featImg;

  // --- the prompts
  std::vector<std::string> currentEventAnswersList; // one slot per question, by prompt index
  std::deque<PromptQuestion> waitingToBeLoadPromptQuestionList;
  int currentLoadingPromptIndex = 1;
  std::string newLoadingAnswer; // id of this run's answer document; empty: none yet

  std::string GetHeroImageLocalPath() const { return currentEventPath + "/heroImg.png"; }
  const std::string& GetCurrentEventPath() const { return currentEventPath; }
  void SetCurrentEventPath(std::string path) { currentEventPath = std::move(path); }

  void StartListeningForEvents();
  void OnEventUpdate(const platform::QuerySnapshot& snapshot);
  void DownloadEventFiles(const EventData& eventData, const std::string& eventId);
  void CheckEventDate();
  void LoadCurrentEventQuestion(const EventData& eventData);
  void LoadEventFeaturedMonument(const EventData& eventData);
  bool CheckIfParticipatedSameEvent() const;
  // The device's UTC time now: the clock's start plus the world's time.
  std::chrono::system_clock::time_point NowUtc() const;

  void SendLoadingAnswerToDatabase(int answerIndex, const std::string& answer);
  void CheckForSecondMonumentPlacedQuestion();
  bool CheckForQuestionWaitingToBeLoad() const { return !waitingToBeLoadPromptQuestionList.empty(); }
  engine::Routine WaitForLoadNextPrompt(int promptIndex);
  engine::Routine WaitForUnloadPromptModal();
  engine::Routine UnloadPromptModalWithoutResponse();

protected:
  void OnCreated() override;
  void OnFirstFrame() override;

private:
  void Participate();
  void WriteAnswer(const EventAnswer& answer);

  // What the feed keeps of one event document between snapshots, so that only changed documents are
  // converted again and folders and hero pictures are made once.
  struct FeedEntry {
    std::shared_ptr<const nlohmann::json> data; // the document as last converted; null: not converted
    EventData record;                           // its record, unless lent to `events`
    bool lent = false;                          // the record sits in `events`
    std::uint64_t seen = 0;                     // the last snapshot that held the document
    std::string folder;                         // the event folder once it exists
    std::string hero;                           // the heroImg fetched into the folder, or being fetched
  };
  // Takes the records lent to `events` back into their entries, so that unchanged ones are moved.
  void ReclaimRecords();
  void FetchHeroImage(FeedEntry& entry, const std::string& hero, const std::string& eventId);

  std::unordered_map<std::string, FeedEntry> feed_;
  std::uint64_t snapshotCount_ = 0;
  std::string currentEventPath;
  std::unique_ptr<platform::Subscription> listener;
  platform::DocumentDatabase* db = nullptr;
  platform::FileStore* storage = nullptr;
  // The event newLoadingAnswer belongs to: an answer document holds one event's answers.
  std::string answerDocumentEventId_;
};

} // namespace velmora
