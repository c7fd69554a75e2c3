#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace velmora::engine {

class SceneObject;

// Turns the frame's touches into pointer events on UI elements, each finger on its own. Every frame
// (its per-frame step) it raycasts each touch and delivers, to the first object up the top hit's parent
// chain that handles the kind (see IPointerHandler):
//   down   when a finger begins (the press target is the down handler, else the click handler);
//   up     to the press target when the finger ends or is cancelled;
//   click  when the finger ends over the element that took the down (its click handler is the press
//          target again) and no drag took the press away;
//   drag   begin / drag / end to the drag handler found at the down, once the finger has moved
//          dragThreshold pixels; a drag handler other than the press target cancels the press (up,
//          no click), so dragging a list never clicks the button it started on;
//   enter / exit as the element under the finger changes.
// A touch that goes down outside a focused input field ends its editing.
class UIEventSystem : public Component {
public:
  float dragThreshold = 10.0f; // pixels

  bool IsPointerOverUI(glm::vec2 screenPoint) const;
  // One frame of touches; the per-frame step calls it with the world's input.
  void Process(std::span<const Touch> touches);

  // The first object from `from` up its parents with an active, enabled handler of that kind.
  static SceneObject* FindHandler(SceneObject* from, PointerEventKind kind);
  // Delivers to every such handler on the object. Returns whether one took it.
  static bool Deliver(SceneObject* target, PointerEventKind kind, const PointerEvent& event);

protected:
  void OnFrame() override;
  void OnDisabled() override;

private:
  struct Pointer {
    int fingerId = 0;
    Ref<SceneObject> press;
    Ref<SceneObject> drag;
    std::vector<Ref<SceneObject>> hovered; // the chain under the finger, top element first
    glm::vec2 pressPosition{0.0f};
    glm::vec2 position{0.0f};
    bool dragging = false;
    bool eligibleForClick = true;
    bool seen = false;
  };

  SceneObject* TopHit(glm::vec2 point) const;
  PointerEvent MakeEvent(const Pointer& pointer, const Touch& touch, SceneObject* hit) const;
  void Begin(const Touch& touch);
  void Move(Pointer& pointer, const Touch& touch);
  void End(Pointer& pointer, const Touch& touch, bool cancelled);
  void UpdateHover(Pointer& pointer, SceneObject* top, const PointerEvent& event);
  void EndEditingOutside(SceneObject* top);

  std::vector<Pointer> pointers_;
};

} // namespace velmora::engine
