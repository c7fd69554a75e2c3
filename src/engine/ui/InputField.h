#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace velmora::engine {

class Graphic;
class Text;

// An editable text. A click focuses it (the keyboard's turn); the keyboard then sets the text and ends
// the editing, which raises onEndEdit with the final text. A touch that goes down elsewhere ends the
// editing too. The text element shows the text; the placeholder shows while the text is empty.
class InputField : public Selectable {
public:
  int characterLimit = 0; // 0: no limit
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Cuts to the limit; raises onValueChanged when the text changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool IsFocused() const { return focused_; }
  // Focus for editing; ignored while not interactable.
  void ActivateInputField();
  // Ends the editing (when focused) and raises onEndEdit.
  void DeactivateInputField();

  void SetTextComponent(Text* text);
  void SetPlaceholder(Graphic* placeholder);
  void SetPaths(std::string textPath, std::string placeholderPath);

  unsigned HandledPointerEvents() const override {
    return PointerEventKind::Down | PointerEventKind::Up | PointerEventKind::Click;
  }
  void OnPointerClick(const PointerEvent& event) override;

protected:
  void OnCreated() override;
  void OnDisabled() override;

private:
  void Set(std::string text, bool notify);
  void UpdateVisuals();

  std::string text_;
  bool focused_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  std::string textPath_;
  std::string placeholderPath_;
};

} // namespace velmora::engine
