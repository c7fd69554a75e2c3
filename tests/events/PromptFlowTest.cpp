/*
 * Plays prompts through from the outside: a test opens the modal through ViewManager, presses its
 * buttons by element name and steps the world past the modal's delays. It then compares what is
 * shown with the feed's answer slots and queue, the stored answered flags and the analytics events
 * sent. An answer goes from a button to the slot at the prompt's index, marks the prompt as
 * answered, and leads to the next queued prompt, a thank-you card or a plain close.
 */
#include "EventsWorld.h"

#include "ar/ARContentManager.h"
#include "core/ApplicationManager.h"
#include "core/PreferenceKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "events/PromptModalController.h"
#include "records/AnalyticsManager.h"

#include <gmock/gmock.h>

namespace velmora::events {
namespace {

using namespace velmora::testing;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Positions matter: prompts are opened by index, and index 4, the last, is the question that
// CheckForSecondMonumentPlacedQuestion queues.
const std::vector<std::string> kQuestions = {"Would you come back?", "How moving was it?", "Thumbs?",
                                             "Which one?", "What story should we tell next?"};

// The prompt modal on top of the feed: a live event of five questions, never seen on this device.
class PromptFlow : public EventsWorld {
protected:
  // A failing ASSERT leaves this helper, not the test that called it. The window runs for another
  // hour, so stepping a few seconds does not end the event.
  void StartLiveEvent(std::vector<std::string> questions = kQuestions) {
    api->OnEventUpdate(Snapshot({{"ev1", EventDocument(-60, 3600, std::move(questions))}}));
    ASSERT_TRUE(api->isEventCurrentlyHappening);
  }

  // Null once the modal is closed, so tests ask again after stepping instead of keeping the
  // pointer.
  PromptModalController* Modal() { return ViewManager::instance().GetUI_PromptModalView(); }
  engine::SceneObject* Element(const std::string& path) {
    PromptModalController* modal = Modal();
    if (!modal)
      return nullptr;
    engine::SceneObject* found = &modal->Object();
    // "panel/element" or a unique element name
    for (std::size_t start = 0; found;) {
      const std::size_t slash = path.find('/', start);
      // Without a slash the length is npos minus start, which substr cuts to the rest of the
      // string. For _linkertModal/_closeButton the slash is at 13: the first pass finds the panel,
      // the second searches inside it for the name starting at 14.
      found = found->FindDescendant(path.substr(start, slash - start));
      if (slash == std::string::npos)
        break;
      start = slash + 1;
    }
    return found;
  }
  void Press(const std::string& path) {
    engine::SceneObject* element = Element(path);
    ASSERT_TRUE(element) << path;
    // The element search alone does not prove that a button is on screen, so a press on a hidden
    // one has to fail here.
    ASSERT_TRUE(element->ActiveInHierarchy()) << path << " is not shown";
    element->GetComponent<engine::Button>()->Press();
  }
  bool Shown(const std::string& path) {
    engine::SceneObject* element = Element(path);
    return element && element->ActiveInHierarchy();
  }
  std::string Text(const std::string& path) {
    engine::SceneObject* element = Element(path);
    auto* text = element ? element->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // The prompt events among those the analytics manager sent.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (const std::string& name : AnalyticsManager::instance().SentEvents())
      if (name.find("prompt") != std::string::npos)
        sent.push_back(name);
    return sent;
  }
  std::string Counter() {
    if (!Shown("_promptCounter"))
      return "hidden";
    return Text("_currentLoadingPromptIndexTextField") + " of " + Text("_loadingPromptCountTextField");
  }
};

TEST_F(PromptFlow, ScalePromptThenQueuedFreeTextThenThanksCardStoresBothAnswersInTheirSlots) {
  StartLiveEvent();
  // The entry carries the slot's text, No Answer, while the question shown later is the one at
  // index 4. The prompt opened next and this one make the 2 in the counter.
  api->waitingToBeLoadPromptQuestionList.push_back({4, api->currentEventAnswersList[4]});
  ViewManager::instance().LoadPromptViewModal(PromptModal::LinkerScale, 1);
  ASSERT_TRUE(Modal());
  EXPECT_TRUE(Shown("_linkertModal"));
  EXPECT_TRUE(Shown("_promptBackgroundModal"));
  EXPECT_EQ(Text("_linkertModalTextField"), kQuestions[1]);
  EXPECT_EQ(Counter(), "1 of 2");

  Press("Scale4");
  EXPECT_EQ(Prefs().GetInt(prefs::EventPromptAnswered(1)), 1);
  EXPECT_EQ(api->currentLoadingPromptIndex, 2);
  EXPECT_TRUE(api->waitingToBeLoadPromptQuestionList.empty());
  // At 60 frames a second this is 27 frames, just short of the 0.5 s; the 6 frames stepped after
  // it pass the limit.
  StepSeconds(0.45);
  EXPECT_TRUE(Shown("_linkertModal")) << "the next prompt follows after 0.5 s";

  StepSeconds(0.1);
  EXPECT_FALSE(Shown("_linkertModal"));
  EXPECT_TRUE(Shown("_textFieldModal"));
  EXPECT_EQ(Text("_textFieldModalTextField"), kQuestions[4]);
  EXPECT_EQ(Modal()->currentPromptIndex, 4);
  EXPECT_EQ(Counter(), "2 of 2");

  Press("SubmitButton"); // nothing typed yet
  EXPECT_TRUE(Logged("There is no input answer in the input field"));
  EXPECT_EQ(Prefs().GetInt(prefs::EventPromptAnswered(4)), 0);
  StepSeconds(0.5);
  ASSERT_TRUE(Modal()) << "an empty answer keeps the modal open";

  Element("Field")->GetComponent<engine::InputField>()->SetText("The village's founders");
  EXPECT_EQ(Text("Field/FieldText"), "The village's founders") << "what is typed is shown";
  Press("SubmitButton");
  EXPECT_THAT(api->currentEventAnswersList,
              ElementsAre("No Answer", "4", "No Answer", "No Answer", "The village's founders"));
  StepSeconds(0.1);
  EXPECT_TRUE(Shown("_afterPromptResponseModal"));
  EXPECT_EQ(Text("_afterPromptResponseModalModalTextField"), "Thanks for your response!");
  EXPECT_FALSE(Shown("_textFieldModal"));

  // With the 0.1 s above this makes 1.9 s, still within the card's 2 s; the next 0.3 s go past it.
  StepSeconds(1.8);
  EXPECT_TRUE(Modal()) << "the thank-you card stays 2 s";
  StepSeconds(0.3);
  EXPECT_FALSE(Modal());
  EXPECT_EQ(api->currentLoadingPromptIndex, 1);
  // The thank-you card goes through the normal loading path and counts as one more shown prompt.
  EXPECT_THAT(Sent(), ElementsAre("prompt_shows_up", "answered_prompt", "prompt_shows_up", "answered_prompt",
                                  "prompt_shows_up"));
}

TEST_F(PromptFlow, OnboardingAnswerWithoutALiveEventStoresNothingAndContinuesTheOnboarding) {
  // No snapshot has arrived, so there are no questions and no slots. Prompt 0 opens all the same,
  // with its default text, and its answer is marked but neither kept nor reported to analytics.
  ViewManager::instance().LoadPromptViewModal(PromptModal::ThumbsUpDownOnBoard, 0);
  ASSERT_TRUE(Modal());
  EXPECT_TRUE(Shown("_thumbsUpDownOnBoardModal"));
  EXPECT_FALSE(Shown("_promptBackgroundModal"));
  EXPECT_EQ(Text("_thumbsUpDownOnBoardTextField"), Modal()->defaultOnBoardingPrompt);

  Press("OnBoardThumbsUp");
  EXPECT_EQ(Prefs().GetInt(prefs::EventPromptAnswered(0)), 1);
  EXPECT_EQ(ApplicationManager::instance().CurrentAppState, ApplicationManager::AppState::Onboarding);
  EXPECT_TRUE(api->currentEventAnswersList.empty());
  StepSeconds(0.05);
  EXPECT_FALSE(Modal()) << "closed after 0.02 s";
  EXPECT_FALSE(Logged("Added data"));
  EXPECT_THAT(Sent(), Not(Contains("answered_prompt")));

  ViewManager::instance().LoadPromptViewModal(PromptModal::ThumbsUpDownOnBoard, 0);
  EXPECT_FALSE(Modal()) << "an answered prompt never opens again";
}

TEST_F(PromptFlow, OnboardingAnswerDuringALiveEventIsStoredAndClosesWithoutThanks) {
  StartLiveEvent();
  ViewManager::instance().LoadPromptViewModal(PromptModal::ThumbsUpDownOnBoard, 0);
  EXPECT_EQ(Text("_thumbsUpDownOnBoardTextField"), kQuestions[0]);
  Press("OnBoardThumbsDown");
  EXPECT_EQ(api->currentEventAnswersList[0], "No");
  // Looks after each frame, since one check at the end would miss a card shown for a single frame.
  // Four frames are about 0.067 s, longer than the 0.02 s until the modal closes.
  for (int frame = 0; frame < 4; ++frame) {
    world->Step();
    EXPECT_FALSE(Shown("_afterPromptResponseModal"));
  }
  EXPECT_FALSE(Modal());
}

TEST_F(PromptFlow, ClosingLeavesThePromptUnansweredSoItCanOpenAgain) {
  StartLiveEvent();
  ApplicationManager::instance().CurrentAppState = ApplicationManager::AppState::Home;
  ViewManager::instance().LoadPromptViewModal(PromptModal::LinkerScale, 1);
  // Several panels have a button of this name, so the panel has to be part of the path. The panel
  // is hidden at once; the modal itself is gone after the next frame.
  Press("_linkertModal/_closeButton");
  EXPECT_FALSE(Shown("_linkertModal"));
  EXPECT_TRUE(ViewManager::instance().GetUI_Utilities()) << "home gets its utilities bar back";
  world->Step();
  EXPECT_FALSE(Modal());
  EXPECT_EQ(Prefs().GetInt(prefs::EventPromptAnswered(1)), 0);
  EXPECT_EQ(api->currentEventAnswersList[1], "No Answer");
  EXPECT_THAT(Sent(), ElementsAre("prompt_shows_up", "close_prompt_without_answering"));

  ViewManager::instance().LoadPromptViewModal(PromptModal::LinkerScale, 1);
  EXPECT_TRUE(Shown("_linkertModal"));
}

TEST_F(PromptFlow, EveryPanelsCloseButtonCloses) {
  StartLiveEvent();
  const std::pair<PromptModal, const char*> panels[] = {{PromptModal::LinkerScale, "_linkertModal"},
                                                        {PromptModal::ThumbsUpDown, "_thumbsUpDownModal"},
                                                        {PromptModal::TextFieldInput, "_textFieldModal"}};
  for (const auto& [kind, panel] : panels) {
    // The kind picks the panel and the index picks the question, so question 2 serves for all
    // three. It can be opened again in each round because closing does not mark it as answered.
    ViewManager::instance().LoadPromptViewModal(kind, 2);
    ASSERT_TRUE(Modal()) << panel;
    EXPECT_EQ(Modal()->_closeModalButtons.size(), 3u);
    Press(std::string(panel) + "/_closeButton");
    world->Step();
    EXPECT_FALSE(Modal()) << panel;
  }
}

TEST_F(PromptFlow, ThumbsAnswerWithoutAQueueShowsTheVoteThanks) {
  StartLiveEvent();
  ViewManager::instance().LoadPromptViewModal(PromptModal::ThumbsUpDown, 2);
  EXPECT_EQ(Counter(), "hidden");
  Press("ThumbsUp");
  EXPECT_EQ(api->currentEventAnswersList[2], "Yes");
  StepSeconds(0.1);
  EXPECT_EQ(Text("_afterPromptResponseModalModalTextField"),
            "Vote Casted. Thanks for adding your voice to the conversation.");
  EXPECT_TRUE(Shown("_afterPromptResponseModal"));
}

TEST_F(PromptFlow, QuestionIndexWithoutAQuestionShowsTheDefaultUnderIndexZero) {
  StartLiveEvent({"only q0", "only q1"});
  ViewManager::instance().LoadPromptViewModal(PromptModal::LinkerScale, 3);
  ASSERT_TRUE(Modal());
  EXPECT_EQ(Text("_linkertModalTextField"), Modal()->defaultOnBoardingPrompt);
  // Two questions cover indexes 0 and 1, so 3 falls back to the default text and the index goes to
  // 0 with it.
  EXPECT_EQ(Modal()->currentPromptIndex, 0);
}

TEST_F(PromptFlow, AnswerForAnIndexWithoutASlotIsDroppedButMarkedAnswered) {
  StartLiveEvent({"q0", "q1"});
  // The two effects are separate: the slot list is not extended for index 3, but the answered flag
  // is written. A negative index leaves the list alone too.
  api->SendLoadingAnswerToDatabase(3, "late");
  EXPECT_THAT(api->currentEventAnswersList, ElementsAre("No Answer", "No Answer"));
  EXPECT_EQ(Prefs().GetInt(prefs::EventPromptAnswered(3)), 1);
  api->SendLoadingAnswerToDatabase(-1, "nowhere");
  EXPECT_THAT(api->currentEventAnswersList, ElementsAre("No Answer", "No Answer"));
}

TEST_F(PromptFlow, SecondMonumentQuestionIsQueuedOnlyWhenItCanBeAsked) {
  struct Case {
    const char* what;
    int uniquePlaced;
    bool answeredBefore;
    std::vector<std::string> questions;
    bool queued;
  };
  const Case cases[] = {
      {"second different monument", 2, false, kQuestions, true},
      {"third different monument", 3, false, kQuestions, true},
      {"only one monument so far", 1, false, kQuestions, false},
      {"prompt 4 answered before", 2, true, kQuestions, false},
      {"the event has no question 4", 2, false, {"q0", "q1", "q2", "q3"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty stored id makes ev1 newly seen in each round, which refills the slots and resets
    // the flags. The entry queued by the round before has to go as well, or the second case would
    // find two.
    Prefs().SetString(prefs::LastParticipatedEvent, "");
    StartLiveEvent(c.questions);
    // Set after StartLiveEvent, because a newly seen event resets the flags of its questions; set
    // earlier, the fourth case would lose its 1.
    Prefs().SetInt(prefs::EventPromptAnswered(4), c.answeredBefore ? 1 : 0);
    ARContentManager::instance().UniqueMonumnetPlacedCount = c.uniquePlaced;
    api->CheckForSecondMonumentPlacedQuestion();
    ASSERT_EQ(api->waitingToBeLoadPromptQuestionList.size(), c.queued ? 1u : 0u);
    if (c.queued) {
      EXPECT_EQ(api->waitingToBeLoadPromptQuestionList.front().questionIndex, 4);
      // The question member holds the text of slot 4, not the wording of the question.
      EXPECT_EQ(api->waitingToBeLoadPromptQuestionList.front().question, "No Answer");
    }
  }
}

TEST_F(PromptFlow, PromptsBeyondZeroWaitForTheEventsQuestions) {
  // Prompt 1 is refused while no event's questions are loaded, unlike prompt 0, which opens
  // without them in the onboarding test.
  ViewManager::instance().LoadPromptViewModal(PromptModal::LinkerScale, 1);
  EXPECT_FALSE(Modal());
  StartLiveEvent();
  ViewManager::instance().LoadPromptViewModal(PromptModal::LinkerScale, 1);
  EXPECT_TRUE(Modal());
}

} // namespace
} // namespace velmora::events
