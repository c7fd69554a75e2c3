#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

#include <string>

namespace velmora::engine {
class Text;
}

namespace velmora {

// The tutorial's hint bubble: one text per position (each in its own holder) and two pointer arrows.
class PromptViewController : public ViewController {
public:
  enum class PromptPosition { Bottom = 0, Middle = 1, Top = 2 };

  PromptPosition promptPos = PromptPosition::Middle;
  engine::Ref<engine::Text> promptTextBottom;
  engine::Ref<engine::Text> promptTextMiddle;
  engine::Ref<engine::Text> promptTextTop;
  engine::Ref<engine::SceneObject> topCarot;
  engine::Ref<engine::SceneObject> bottomCarot;
  bool createdByTutorialView = false;

  // Writes the text into all three texts, so that a later move keeps it.
  void SetPromptText(const std::string& text);
  void SetPromptPosition(PromptPosition position);
  // Shows only the holder of the text for `position`.
  void UpdatePromptPosition(PromptPosition position);
  void TogglePromptCarot(bool isActive);
  void DisableAllText();

  // The text shown (the bottom text holds the same as the others), or empty without texts.
  std::string ShownText() const;

protected:
  void OnCreated() override;

private:
  engine::Text* TextFor(PromptPosition position) const;
};

std::string_view ToString(PromptViewController::PromptPosition position);

} // namespace velmora
