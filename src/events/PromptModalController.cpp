/*
 * Drives the prompt modal from creation to closing. Creation looks up the panels and texts and
 * wires the close, submit and answer buttons. LoadModal picks a panel and sets _questTextField;
 * LoadQuestion then writes the question there and remembers its index. The answer handlers store
 * their text under that index, so a question has to be loaded before them. The thank-you text is
 * prepared by LoadModal for one kind and shown by a later LoadModal for AfterPromptResponse.
 */
#include "events/PromptModalController.h"

#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "events/APIManager.h"
#include "events/PromptAnswerButton.h"
#include "records/AnalyticsManager.h"
#include "ui/ViewManager.h"

#include <algorithm>

namespace velmora {

void PromptModalController::OnCreated() {
  ViewController::OnCreated();
  auto panel = [this](const char* name) { return engine::Ref<engine::SceneObject>(Element(name)); };
  auto text = [this](const char* name) { return engine::Ref<engine::Text>(Bind<engine::Text>(name)); };
  _linkertModal = panel("_linkertModal");
  _thumbsUpDownModal = panel("_thumbsUpDownModal");
  _thumbsUpDownOnBoardModal = panel("_thumbsUpDownOnBoardModal");
  _textFieldModal = panel("_textFieldModal");
  _afterPromptResponseModal = panel("_afterPromptResponseModal");
  _promptBackgroundModal = panel("_promptBackgroundModal");
  _blockerBackgroundModal = panel("_blockerBackgroundModal");
  _promptCounter = panel("_promptCounter");
  _linkertModalTextField = text("_linkertModalTextField");
  _thumbsUpDownTextField = text("_thumbsUpDownTextField");
  _thumbsUpDownOnBoardTextField = text("_thumbsUpDownOnBoardTextField");
  _textFieldModalTextField = text("_textFieldModalTextField");
  _afterPromptResponseModalModalTextField = text("_afterPromptResponseModalModalTextField");
  _currentLoadingPromptIndexTextField = text("_currentLoadingPromptIndexTextField");
  _loadingPromptCountTextField = text("_loadingPromptCountTextField");
  Field = Bind<engine::InputField>("Field");
  BindButton("SubmitButton", [this] { GetInputFieldText(); });
  for (engine::Button* button : Object().GetComponentsInChildren<engine::Button>(true)) {
    if (button->Object().Name() != "_closeButton")
      continue;
    _closeModalButtons.emplace_back(button);
    button->onClick.Subscribe(this, [this] { ClosePromptModalView(); });
  }
  BindAnswerButtons();
}

// Each answer button passes the answer its template gives it; those of the onboarding panel continue
// the onboarding, the others only store the answer.
void PromptModalController::BindAnswerButtons() {
  const engine::SceneObject* onBoardPanel = _thumbsUpDownOnBoardModal.Get();
  for (PromptAnswerButton* answer : Object().GetComponentsInChildren<PromptAnswerButton>(true)) {
    auto* button = answer->Object().GetComponent<engine::Button>();
    if (!button)
      continue;
    bool onBoard = false;
    // Walks from the button's object up through its parents, so a button nested deep in the
    // onboarding panel still counts. Without that panel the loop does not run and the answer is
    // treated as an ordinary one.
    for (const engine::SceneObject* o = &answer->Object(); o && onBoardPanel; o = o->Parent())
      if (o == onBoardPanel)
        onBoard = true;
    // Copied so that each handler owns its text and does not reach back into the component on a
    // click.
    const std::string text = answer->answer;
    if (onBoard)
      button->onClick.Subscribe(this, [this, text] { GetOnBoardPromptAnswer(text); });
    else
      button->onClick.Subscribe(this, [this, text] { SendAnswer(text); });
  }
}

// The panels' vertical layouts fit their texts at once, not only at the next frame.
void PromptModalController::RebuildLayouts() {
  for (engine::VerticalLayout* layout : Object().GetComponentsInChildren<engine::VerticalLayout>(true))
    layout->Rebuild();
}

void PromptModalController::HideAllPanels() {
  // The blocker background and the counter are not in this list; they have their own switches.
  for (auto* panel : {&_linkertModal, &_thumbsUpDownModal, &_thumbsUpDownOnBoardModal, &_textFieldModal,
                      &_afterPromptResponseModal, &_promptBackgroundModal})
    if (*panel)
      (*panel)->SetActive(false);
}

// Clears what the previous kind showed, then takes panel, text, background and thanks from one row
// per kind.
void PromptModalController::LoadModal(PromptModal kind) {
  HideAllPanels();
  struct Row {
    engine::Ref<engine::SceneObject>* panel;
    engine::Ref<engine::Text>* question;
    bool background;
    const char* thanks;
  };
  Row row{};
  switch (kind) {
  case PromptModal::LinkerScale:
    row = {&_linkertModal, &_linkertModalTextField, true, "Thanks for your response!"};
    break;
  case PromptModal::ThumbsUpDown:
    row = {&_thumbsUpDownModal, &_thumbsUpDownTextField, true,
           "Vote Casted. Thanks for adding your voice to the conversation."};
    break;
  case PromptModal::TextFieldInput:
    row = {&_textFieldModal, &_textFieldModalTextField, true, "Thanks for your response!"};
    break;
  case PromptModal::ThumbsUpDownOnBoard:
    row = {&_thumbsUpDownOnBoardModal, &_thumbsUpDownOnBoardTextField, false, ""};
    break;
  case PromptModal::AfterPromptResponse: {
    // The text was set by an earlier LoadModal call. After ThumbsUpDown it is the vote message and
    // the card shows; after ThumbsUpDownOnBoard it is empty and no card appears.
    const bool hasThanks =
        _afterPromptResponseModalModalTextField && !_afterPromptResponseModalModalTextField->text.empty();
    if (hasThanks && _afterPromptResponseModal)
      _afterPromptResponseModal->SetActive(true);
    RebuildLayouts();
    // Leaves _questTextField and the thanks text untouched, as this kind has no question.
    return;
  }
  }
  if (*row.panel)
    (*row.panel)->SetActive(true);
  if (_promptBackgroundModal)
    _promptBackgroundModal->SetActive(row.background);
  _questTextField = *row.question;
  if (_afterPromptResponseModalModalTextField)
    _afterPromptResponseModalModalTextField->text = row.thanks;
  RebuildLayouts();
}

void PromptModalController::LoadQuestion(int index, const std::string& question) {
  // Without a text from LoadModal nothing changes: no event is logged and currentPromptIndex keeps
  // its old value.
  if (!_questTextField)
    return;
  AnalyticsManager::instance().LogEventShowPrompt();
  currentPromptIndex = index;
  _questTextField->text = question;
  RebuildLayouts();
  SetCurrentLoadingPromptCount();
}

void PromptModalController::SetCurrentLoadingPromptCount() {
  // A total of two or more stays fixed, so it does not shrink as the waiting list empties. A total
  // of 0 or 1 is worked out again at the next question.
  if (loadingPromptCount >= 2)
    return;
  // The extra one stands for the question on screen: with two waiting the total is 3 and the
  // counter starts at 1 of 3; with none waiting it is 1 and the counter is hidden.
  loadingPromptCount = static_cast<int>(APIManager::instance().waitingToBeLoadPromptQuestionList.size()) + 1;
  if (loadingPromptCount < 2) {
    if (_promptCounter)
      _promptCounter->SetActive(false);
  } else {
    ShowCounter(1, loadingPromptCount);
  }
}

void PromptModalController::SetCurrentLoadingPromptIndex(int index) {
  if (loadingPromptCount < 2)
    return;
  // Caps the index at the total, so index 4 with a total of 3 shows 3 of 3. There is no lower
  // limit.
  ShowCounter(std::min(index, loadingPromptCount), loadingPromptCount);
}

void PromptModalController::ShowCounter(int current, int total) {
  if (_promptCounter)
    _promptCounter->SetActive(true);
  if (_currentLoadingPromptIndexTextField)
    _currentLoadingPromptIndexTextField->text = std::to_string(current);
  if (_loadingPromptCountTextField)
    _loadingPromptCountTextField->text = std::to_string(total);
}

void PromptModalController::SendAnswer(const std::string& answer) {
  // Uses the index LoadQuestion stored last. This method does not close the modal itself.
  APIManager::instance().SendLoadingAnswerToDatabase(currentPromptIndex, answer);
  AnalyticsManager::instance().LogEventAnsweredPrompt();
}

void PromptModalController::GetInputFieldText() {
  // A missing field counts as empty input, so nothing is sent.
  const std::string text = Field ? Field->GetText() : std::string();
  if (text.empty()) {
    app::Log().Info("There is no input answer in the input field");
    return;
  }
  SendAnswer(text);
}

// Unlike SendAnswer, this logs no answered-prompt event.
void PromptModalController::GetOnBoardPromptAnswer(const std::string& answer) {
  APIManager::instance().SendLoadingAnswerToDatabase(currentPromptIndex, answer);
  ApplicationManager::instance().OpenSwipeOnboarding();
}

void PromptModalController::ClosePromptModalView() {
  AnalyticsManager::instance().LogEventClosePrompt();
  HideAllPanels();
  // In the Home state the utilities and the home view are brought back; in other states they are
  // left alone.
  if (ApplicationManager::instance().CurrentAppState == ApplicationManager::AppState::Home) {
    ViewManager::instance().LoadUtilites();
    ViewManager::instance().ToggleHomeVisibility(true);
  }
  DestroyThisView();
}

void PromptModalController::TogglePromptBackgroundModal(bool isOn) {
  if (_promptBackgroundModal)
    _promptBackgroundModal->SetActive(isOn);
}

void PromptModalController::ToggleBlockerBackgroundModal(bool isOn) {
  if (_blockerBackgroundModal)
    _blockerBackgroundModal->SetActive(isOn);
}

} // namespace velmora
