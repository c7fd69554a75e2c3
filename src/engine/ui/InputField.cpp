/*
 * Holds the text of an input field, its focus, and the elements that show it. Both text setters go
 * through Set, which cuts, stores, refreshes the visuals and then notifies. Clicks lead to
 * ActivateInputField; DeactivateInputField, also run on disabling, ends the editing. The shown
 * elements come from the setters or from paths resolved in OnCreated.
 */
#include "engine/ui/InputField.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPaths.h"

namespace velmora::engine {

namespace {
// Cuts at a character boundary so a limit never splits a UTF-8 sequence.
std::string Limit(std::string text, int limit) {
  if (limit <= 0)
    return text;
  std::size_t bytes = 0;
  int characters = 0;
  while (bytes < text.size() && characters < limit) {
    // Takes one lead byte, then its continuation bytes (10xxxxxx). "aéb" with limit 2 keeps 1 + 2
    // = 3 bytes.
    ++bytes;
    while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0u) == 0x80u)
      ++bytes;
    ++characters;
  }
  text.resize(bytes);
  return text;
}
} // namespace

void InputField::Set(std::string text, bool notify) {
  text = Limit(std::move(text), characterLimit);
  // Compared after the cut: with limit 3, going from "abc" to "abcd" is no change and raises
  // nothing.
  const bool changed = text != text_;
  text_ = std::move(text);
  // Runs before the event, so handlers find the text and visuals already updated.
  UpdateVisuals();
  if (changed && notify)
    onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable())
    return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_)
    return;
  // Cleared before the event, so a handler that calls this again returns at once.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  UpdateVisuals();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  UpdateVisuals();
}

// Only stores the paths; OnCreated resolves them, so they must be set before it runs.
void InputField::SetPaths(std::string textPath, std::string placeholderPath) {
  textPath_ = std::move(textPath);
  placeholderPath_ = std::move(placeholderPath);
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnCreated() {
  Selectable::OnCreated();
  // An empty or unresolved path keeps whatever element was set before.
  if (!textPath_.empty())
    if (SceneObject* o = ui::ResolvePath(Object(), textPath_))
      textComponent_ = o->GetComponent<Text>();
  if (!placeholderPath_.empty())
    if (SceneObject* o = ui::ResolvePath(Object(), placeholderPath_))
      placeholder_ = o->GetComponent<Graphic>();
  UpdateVisuals();
}

void InputField::OnDisabled() {
  Selectable::OnDisabled();
  // A focused field that gets disabled still raises onEndEdit with its current text.
  DeactivateInputField();
}

void InputField::UpdateVisuals() {
  if (Text* shown = textComponent_.Get())
    shown->text = text_;
  // Toggles the placeholder's enabled flag, so a value set on it elsewhere lasts only until the
  // next update.
  if (Graphic* placeholder = placeholder_.Get())
    placeholder->SetEnabled(text_.empty());
}

} // namespace velmora::engine
