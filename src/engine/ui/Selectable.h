#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec4.hpp>

#include <string>

namespace velmora::engine {

class Graphic;

// Base of the controls a user operates (buttons, sliders, input fields): the interactable flag, the
// pressed state and the colour tint of the target graphic for each state. A control takes pointer events
// even while not interactable, so they stop at it and reach nothing behind or above it.
class Selectable : public Component, public IPointerHandler {
public:
  enum class Transition { None, ColorTint };
  struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
  };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable itself and allowed by every enclosing canvas group.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  // The graphic the tint goes to: the one set, else the graphic on the same object.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  // For templates: a path of child names from this object, resolved when the control is created.
  void SetTargetGraphicPath(std::string path) { targetGraphicPath_ = std::move(path); }
  glm::vec4 CurrentTint() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void ApplyTint();

private:
  bool interactable_ = true;
  bool created_ = false; // templates set properties before the control is on an object
  bool pressed_ = false;
  Ref<Graphic> targetGraphic_;
  std::string targetGraphicPath_;
};

} // namespace velmora::engine
