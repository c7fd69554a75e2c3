#pragma once

#include "events/PromptModal.h"
#include "ui/ViewController.h"

#include <string>
#include <vector>

namespace velmora::engine {
class Button;
class InputField;
class Text;
} // namespace velmora::engine

namespace velmora {

// The prompt modal: one sub-panel per kind of prompt, the "n of m" counter and the thank-you card.
class PromptModalController : public ViewController {
public:
  engine::Ref<engine::SceneObject> _linkertModal, _thumbsUpDownModal, _thumbsUpDownOnBoardModal,
      _textFieldModal, _afterPromptResponseModal, _promptBackgroundModal, _blockerBackgroundModal,
      _promptCounter;
  engine::Ref<engine::Text> _linkertModalTextField, _thumbsUpDownTextField, _thumbsUpDownOnBoardTextField,
      _textFieldModalTextField, _afterPromptResponseModalModalTextField, _currentLoadingPromptIndexTextField,
      _loadingPromptCountTextField;
  engine::Ref<engine::Text> _questTextField;
  std::vector<engine::Ref<engine::Button>> _closeModalButtons;
  engine::Ref<engine::InputField> Field;
  int currentPromptIndex = 0;
  int loadingPromptCount = 0;
  std::string defaultOnBoardingPrompt = "There are past histories that don't get told enough.";

  void LoadModal(PromptModal kind);
  void LoadQuestion(int index, const std::string& question);
  void SetCurrentLoadingPromptCount();
  void SetCurrentLoadingPromptIndex(int index);
  void TogglePromptBackgroundModal(bool isOn);
  void ToggleBlockerBackgroundModal(bool isOn);

  // The answer buttons of the scale and thumbs panels: store the answer for the question on screen.
  void SendAnswer(const std::string& answer);
  // The free-text panel's submit button: sends the typed text, or keeps the modal open when it is empty.
  void GetInputFieldText();
  // The onboarding thumbs buttons: store the answer, then go on to the swipe onboarding.
  void GetOnBoardPromptAnswer(const std::string& answer);
  // The close buttons: leaves the prompt unanswered, so the same trigger can open it again.
  void ClosePromptModalView();

protected:
  void OnCreated() override;

private:
  void HideAllPanels();
  void BindAnswerButtons();
  void RebuildLayouts();
  void ShowCounter(int current, int total);
};

} // namespace velmora
