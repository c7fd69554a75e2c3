#include "SnapshotSections.h"

#include "EventStoreSteps.h"

#include "events/APIManager.h"

namespace velmora::runner::sections {

// The "events" section of the snapshot: the live event, every event's time state at the last check, the
// answer slots, the prompts waiting to follow the one on screen and the answer documents stored in the
// database ("answer_documents"). Null before the feed exists.
nlohmann::json Events(engine::World& world) {
  const APIManager* api = APIManager::FindInstance();
  if (!api)
    return nullptr;
  nlohmann::json events = nlohmann::json::object();
  for (const auto& [id, event] : api->events)
    events[id] = std::string(ToString(event.currentTimeState));
  nlohmann::json queue = nlohmann::json::array();
  for (const PromptQuestion& waiting : api->waitingToBeLoadPromptQuestionList)
    queue.push_back({{"questionIndex", waiting.questionIndex}, {"question", waiting.question}});
  return {{"current_event_id",
           api->currentEventId.empty() ? nlohmann::json(nullptr) : nlohmann::json(api->currentEventId)},
          {"is_event_currently_happening", api->isEventCurrentlyHappening},
          {"events", std::move(events)},
          {"answers", api->currentEventAnswersList},
          {"queue", std::move(queue)},
          {"questions", api->currentEventQeustionsList},
          {"finishLoadingPromptsFromCloud", api->finishLoadingPromptsFromCloud},
          {"currentLoadingPromptIndex", api->currentLoadingPromptIndex},
          {"EventFeaturedMonument", api->EventFeaturedMonument},
          {"newLoadingAnswer",
           api->newLoadingAnswer.empty() ? nlohmann::json(nullptr) : nlohmann::json(api->newLoadingAnswer)},
          {"answer_documents", StoredAnswers(world)}};
}

} // namespace velmora::runner::sections
