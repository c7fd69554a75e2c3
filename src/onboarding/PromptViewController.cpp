/*
 * Shows one prompt text in one of three positions. SetPromptText gives the three texts the same
 * string, and a position change shows the holder of one and hides the others. The carots are
 * switched separately.
 */
#include "onboarding/PromptViewController.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "util/EnumNames.h"

#include <array>

namespace velmora {

namespace {
constexpr std::array<std::string_view, 3> kPositionNames = {"Bottom", "Middle", "Top"};

// Each text sits in its own holder object; the holder is what shows or hides.
void SetHolderActive(const engine::Ref<engine::Text>& text, bool active) {
  if (!text)
    return;
  engine::SceneObject& object = text->Object();
  // A text without a parent is shown or hidden itself.
  engine::SceneObject* holder = object.Parent() ? object.Parent() : &object;
  holder->SetActive(active);
}
} // namespace

std::string_view ToString(PromptViewController::PromptPosition position) {
  return util::NameByValue(kPositionNames, position);
}

void PromptViewController::OnCreated() {
  ViewController::OnCreated();
  promptTextBottom = Bind<engine::Text>("promptTextBottom");
  promptTextMiddle = Bind<engine::Text>("promptTextMiddle");
  promptTextTop = Bind<engine::Text>("promptTextTop");
  topCarot = Element("topCarot");
  bottomCarot = Element("bottomCarot");
  // Applies the position already held in promptPos, so its text shows from the start.
  UpdatePromptPosition(promptPos);
}

engine::Text* PromptViewController::TextFor(PromptPosition position) const {
  switch (position) {
  case PromptPosition::Bottom: return promptTextBottom.Get();
  case PromptPosition::Middle: return promptTextMiddle.Get();
  case PromptPosition::Top: return promptTextTop.Get();
  }
  // A value outside the enum has no text, so UpdatePromptPosition leaves the holders hidden.
  return nullptr;
}

void PromptViewController::SetPromptText(const std::string& text) {
  // The bottom text is the one ShownText reads, so without it nothing is written.
  if (!promptTextBottom)
    return;
  // Written to each text, so SetPromptPosition can switch without copying.
  for (const engine::Ref<engine::Text>* target : {&promptTextBottom, &promptTextMiddle, &promptTextTop})
    if (*target)
      (*target)->text = text;
}

void PromptViewController::SetPromptPosition(PromptPosition position) {
  promptPos = position;
  UpdatePromptPosition(position);
}

void PromptViewController::UpdatePromptPosition(PromptPosition position) {
  // Hiding first means a move from Bottom to Top does not leave both showing.
  DisableAllText();
  if (engine::Text* text = TextFor(position))
    SetHolderActive(engine::Ref<engine::Text>(text), true);
}

void PromptViewController::TogglePromptCarot(bool isActive) {
  if (topCarot)
    topCarot->SetActive(isActive);
  if (bottomCarot)
    bottomCarot->SetActive(isActive);
}

void PromptViewController::DisableAllText() {
  SetHolderActive(promptTextBottom, false);
  SetHolderActive(promptTextMiddle, false);
  SetHolderActive(promptTextTop, false);
}

std::string PromptViewController::ShownText() const {
  // The bottom text stands for the three, as SetPromptText writes them alike; it is returned
  // whichever position shows.
  return promptTextBottom ? promptTextBottom->text : std::string();
}

} // namespace velmora
