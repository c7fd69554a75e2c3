#pragma once

#include "events/PromptModal.h"
#include "ui/ViewController.h"

#include <string>

namespace velmora::engine {
class Text;
}

namespace velmora {

// The prompt modal: one sub-panel per kind of prompt, the "n of m" counter and the thank-you card.
class PromptModalController : public ViewController {
public:
  engine::Ref<engine::SceneObject> _linkertModal, _thumbsUpDownModal, _thumbsUpDownOnBoardModal, _textFieldModal,
      _afterPromptResponseModal, _promptBackgroundModal, _blockerBackgroundModal, _promptCounter;
  engine::Ref<engine::Text> _linkertModalTextField, _thumbsUpDownTextField, _thumbsUpDownOnBoardTextField,
      _textFieldModalTextField, _afterPromptResponseModalModalTextField, _currentLoadingPromptIndexTextField,
      _loadingPromptCountTextField;
  engine::Ref<engine::Text> _questTextField;
  int currentPromptIndex = 0;
  int loadingPromptCount = 0;
  std::string defaultOnBoardingPrompt = "There are past histories that don't get told enough.";

  void LoadModal(PromptModal kind);
  void LoadQuestion(int index, const std::string& question);
  void SetCurrentLoadingPromptCount();
  void SetCurrentLoadingPromptIndex(int index);
  void TogglePromptBackgroundModal(bool isOn);
  void ToggleBlockerBackgroundModal(bool isOn);

protected:
  void OnCreated() override;

private:
  void HideAllPanels();
  void ShowCounter(int current, int total);
};

} // namespace velmora
