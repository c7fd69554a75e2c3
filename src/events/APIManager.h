#pragma once

#include "core/MonoSingleton.h"
#include "engine/Event.h"
#include "events/PromptModal.h"

#include <deque>
#include <string>
#include <vector>

namespace velmora {

// The live event feed and the prompts' answers. The feed itself (live query, time checks) and the answer
// writes come with the event store; what other managers read is here from the start.
class APIManager : public MonoSingleton<APIManager> {
public:
  engine::Event<> OnCloudReady;
  engine::Event<> OnEventsUpdated;

  bool isEventCurrentlyHappening = false;
  bool finishLoadingPromptsFromCloud = false;
  std::string currentEventId;
  std::vector<std::string> currentEventQeustionsList;
  std::vector<std::string> currentEventAnswersList;
  std::vector<std::string> EventFeaturedMonument;
  std::string featCopy;
  std::string featImg;
  std::deque<PromptQuestion> waitingToBeLoadPromptQuestionList;
  int currentLoadingPromptIndex = 1;

  std::string GetHeroImageLocalPath() const { return currentEventPath + "/heroImg.png"; }
  const std::string& GetCurrentEventPath() const { return currentEventPath; }
  void SetCurrentEventPath(std::string path) { currentEventPath = std::move(path); }

  void StartListeningForEvents() {}
  void CheckEventDate() {}

protected:
  void OnCreated() override;
  void OnFirstFrame() override;

private:
  std::string currentEventPath;
};

} // namespace velmora
