#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace velmora::engine {
class Button;
class Image;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

// A two-position switch: a knob (`dot`) that slides over a track (`BackGroundImage`). Right means on,
// left means off. A click moves the knob in the direction of `Toggle`; a move always ends in a later
// frame, and clicks or moves asked for while it runs are ignored.
class ButtonToggle : public engine::Component {
public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> dot;
  engine::Ref<engine::Image> BackGroundImage;
  // The direction of the next move (true: right); after every move, the opposite of the position taken.
  bool Toggle = false;
  bool currentlyMoving = false;
  bool changeBackgroundColor = true;
  glm::vec4 red{0.86f, 0.27f, 0.27f, 1.0f};
  glm::vec4 Cyan{224.0f / 255.0f, 241.0f / 255.0f, 242.0f / 255.0f, 1.0f};
  // Zero until the first move completes, so a switch takes its first position at once.
  float animationTime = 0.0f;
  float leftToggleOffsetValue = -50.0f;
  float rightToggleOffsetValue = 50.0f;
  engine::Event<> ToggledToLeft;
  engine::Event<> ToggledToRight;

  // Template properties: "dot" (element name under the switch, default "dot"), "track" (the element
  // under the switch whose image is the track; default none: the switch's own image), "red", "Cyan",
  // "animationTime", "leftToggleOffsetValue", "rightToggleOffsetValue", "changeBackgroundColor".
  static std::unique_ptr<ButtonToggle> FromJson(const nlohmann::json& properties,
                                                const engine::TemplateContext&);
  void ApplyProperties(const nlohmann::json& properties);

  void ChangeToggle();
  void LeftToggle();
  // Finds the button, track and knob when they were not set; a view's controller is created before the
  // switches inside it and may need them first.
  void Resolve();
  // True when the knob rests (or is heading) on the right.
  bool IsOnRight() const { return onRight_; }

protected:
  void OnCreated() override;

private:
  void Move(bool toRight);

  std::string dotName_ = "dot";
  std::string trackName_;
  bool resolved_ = false;
  bool onRight_ = false;
  engine::Tween move_;
};

} // namespace velmora
