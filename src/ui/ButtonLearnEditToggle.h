#pragma once

#include "ui/ButtonToggle.h"

namespace velmora {

// The utilities bar's learn/edit switch: left is Learn, right is Edit, and the knob shows the picture
// of the side it stands on.
class ButtonLearnEditToggle : public ButtonToggle {
public:
  std::string learnSprite;
  std::string editSprite;

  // The switch's properties plus "learnSprite" and "editSprite" (picture paths).
  static std::unique_ptr<ButtonLearnEditToggle> FromJson(const nlohmann::json& properties,
                                                         const engine::TemplateContext& context);

  void OnLeftToggle();
  void OnRightToggle();

protected:
  void OnFirstFrame() override;

private:
  void ShowOnDot(const std::string& sprite);
};

} // namespace velmora
