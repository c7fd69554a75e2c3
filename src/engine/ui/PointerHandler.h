#pragma once

#include <glm/vec2.hpp>

namespace velmora::engine {

class SceneObject;

// The kinds of pointer events the UI event system delivers; a handler says which ones it takes.
enum class PointerEventKind : unsigned {
  Down = 1u << 0,
  Up = 1u << 1,
  Click = 1u << 2, // up over the same element that took the down
  BeginDrag = 1u << 3,
  Drag = 1u << 4,
  EndDrag = 1u << 5,
  Enter = 1u << 6,
  Exit = 1u << 7,
};
constexpr unsigned operator|(PointerEventKind a, PointerEventKind b) {
  return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr unsigned operator|(unsigned a, PointerEventKind b) { return a | static_cast<unsigned>(b); }
constexpr unsigned kAllPointerEvents = 0xffu;

struct PointerEvent {
  int fingerId = 0;
  glm::vec2 position{0.0f};      // screen pixels
  glm::vec2 delta{0.0f};         // movement in this frame, pixels
  glm::vec2 pressPosition{0.0f}; // where the finger went down
  SceneObject* hit = nullptr;    // top element under the finger (may be null)
};

// Implemented by components that take pointer events. An event goes to the first object in the hit
// element's parent chain that has an active, enabled component handling its kind, and to every such
// component on that object; the objects above it do not see it.
class IPointerHandler {
public:
  virtual ~IPointerHandler() = default;

  virtual unsigned HandledPointerEvents() const { return kAllPointerEvents; }
  bool HandlesPointer(PointerEventKind kind) const {
    return (HandledPointerEvents() & static_cast<unsigned>(kind)) != 0;
  }

  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
};

} // namespace velmora::engine
