#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/ViewController.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {
class Button;
class Image;
class Text;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

// The placement view, shown while the placement indicator follows the floor: the tap-to-place button
// (enabled only while the indicator stands on a plane), the exit button and a hint line. Until the first
// plane is found the hint cycles through its prompts every 5 s.
// Its texts and colours come with the content: {"type": "PlacementViewController", "CyclePrompts": [...],
// "DetectPlanesPrompt": "...", "SpawnPrompt": "...", "transparent": [r,g,b,a], "opaque": [r,g,b,a]}.
class PlacementViewController : public ViewController {
public:
  static constexpr float kPromptSeconds = 5.0f;

  engine::Ref<engine::Button> ButtonExit;
  engine::Ref<engine::Button> ButtonConfirm;
  engine::Ref<engine::Text> MonumentName;
  engine::Ref<engine::Text> PromptText;
  engine::Ref<engine::SceneObject> PromptCarot;
  std::vector<std::string> CyclePrompts;
  std::string DetectPlanesPrompt;
  std::string SpawnPrompt;
  engine::Ref<engine::Image> firstPromptImage;
  std::int32_t index = 1;
  engine::Ref<engine::Image> confirmbuttonImage;
  glm::vec4 transparent{1.0f, 1.0f, 1.0f, 0.4f};
  glm::vec4 opaque{1.0f};

  static std::unique_ptr<PlacementViewController> FromJson(const nlohmann::json& properties,
                                                           const engine::TemplateContext& context);

  void OnClickExit();
  void ToggleTapToPlaceButton(bool isOn);
  void ToggleLearnEditDuringPlacement(bool isOn);
  void SetOnboardingState() override;
  void StartCyclingPrompts();
  void StopCyclingPrompts();
  void UpdatePromptText();
  void HidePromptText();
  bool IsCyclingPrompts() const;

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  engine::Routine CyclePromptsRoutine();
  void ShowPrompt(const std::string& prompt);
  void ShowArrow(bool isOn);
  void ShowFirstPromptImage(bool isOn);

  engine::RoutineHandle cycling_;
};

} // namespace velmora
