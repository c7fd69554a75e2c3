#pragma once

#include "ar/EditState.h"
#include "engine/Ref.h"
#include "ui/ViewController.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace velmora::engine {
class Button;
class Text;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

// The edit-mode view: Move, Rotate and Scale choose the manipulation of the monument open for editing,
// Delete asks to delete it, Confirm leaves edit mode; the hint line names the chosen manipulation.
// The three prompts come with the view's content: {"type": "EditModeController", "MovePrompt": "...",
// "RotatePrompt": "...", "ScalePrompt": "...", "selectionColor": [r, g, b, a]}.
class EditModeController : public ViewController {
public:
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kButtonTweenSeconds = 0.1f;

  engine::Ref<engine::Button> ButtonConfirm;
  glm::vec4 selectionColor{0.2f, 0.83922f, 0.6f, 1.0f};
  engine::Ref<engine::Button> ButtonMove;
  engine::Ref<engine::Button> ButtonRotate;
  engine::Ref<engine::Button> ButtonScale;
  engine::Ref<engine::Button> ButtonDelete;
  engine::Ref<engine::Text> MonumentName;
  engine::Ref<engine::Text> PromptText;
  std::string MovePrompt;
  std::string RotatePrompt;
  std::string ScalePrompt;

  static std::unique_ptr<EditModeController> FromJson(const nlohmann::json& properties,
                                                      const engine::TemplateContext& context);

  void OnClickMove();
  void OnClickRotate();
  void OnClickScale();
  void OnClickDelete();
  void OnClickConfirm();
  void OnClickGestureHelp();
  void EnableUIState(EditState state);
  void SetButtonSelected(engine::Button* button);
  void SetButtonDeselected(engine::Button* button);
  void SetAllButtonsDeselected();
  void SetButtonColor(engine::Button* button, const glm::vec4& color);
  void ToggleModelEditing(bool isOn);

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;

private:
  void ChooseEditState(EditState state);
};

// Shows or hides a button: its clicks and its image together.
void SetButtonAndImageEnabled(engine::Button* button, bool isOn);

} // namespace velmora
