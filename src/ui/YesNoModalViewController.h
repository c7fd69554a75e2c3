#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

#include <string>
#include <string_view>

namespace velmora::engine {
class Text;
}

namespace velmora {

// The confirmation modal. What it asks and what Yes does follow the view manager's modalState, read
// once on the first frame. While it exists the AR content behind it takes no touches.
class YesNoModalViewController : public ViewController {
public:
  // What the modal will confirm; the opener sets it on the view manager just before loading the modal.
  enum class ModalState { Default, DeleteMonument, ClearARSpace, ResetGCA, SaveExitGCA, ProcessingGCA };

  static constexpr const char* kNoNetworkPrompt =
      "There seems to be an issue with your network. Would you like to cancel processing this monument?";

  engine::Ref<engine::Text> PromptText;
  engine::Ref<engine::Button> ButtonYes;
  engine::Ref<engine::Button> ButtonNo;
  std::string DefaultPrompt = "Are you sure?";
  std::string DeleteMonumentPrompt = "Remove this monument from your space?";
  std::string ImageRecognitionResetPrompt = "Remove every monument found by scanning?";
  std::string ResetARPrompt = "Clear every monument from your space?";
  std::string ResetGCAPrompt = "Reset every cloud-anchored monument?";
  std::string SaveAndExitPrompt = "Save and exit?";
  std::string CancelGCAPrompt = "Cancel processing this monument?";

  void OnDelete();
  void OnClearARSpace();
  void OnSaveAndExitButtonClicked();
  void OnProcessingCancel();

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

private:
  void Wire(ModalState state);
  void SetPrompt(const std::string& text);
};

std::string_view ToString(YesNoModalViewController::ModalState state);

} // namespace velmora
