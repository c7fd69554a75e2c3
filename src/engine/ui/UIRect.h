#pragma once

#include "engine/Component.h"
#include "engine/ui/Rect2D.h"

#include <glm/vec2.hpp>

namespace velmora::engine {

class Canvas;

// The anchored rectangle of a UI element, in canvas units. The element's size is the anchors' share of
// its parent rectangle plus sizeDelta; its pivot sits at anchoredPosition from the anchors' reference
// point (the anchors interpolated by the pivot). The object's local scale (x, y) scales the element and
// everything under it about the pivot; rotation is not used by the UI. The parent rectangle is the
// nearest ancestor with a UIRect, or the whole canvas at a root canvas (or the screen with no canvas).
class UIRect : public Component {
public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // Own size in own units (before scaling).
  glm::vec2 Size() const;
  // Own rectangle relative to the pivot, in own units.
  Rect2D LocalRect() const;
  // Where a point given relative to the pivot (own units) lies on the canvas.
  glm::vec2 ToCanvas(glm::vec2 local) const;
  Rect2D CanvasRect() const;
  // The rectangle on the screen in pixels; a tap at its centre lands on the element.
  Rect2D ScreenRect() const;
  // Canvas units per own unit along each axis (the product of the scales up to the canvas).
  glm::vec2 CanvasScale() const;

  // The pivot's position in screen pixels, and moving the element so that its pivot lands there.
  glm::vec2 ScreenPosition() const;
  void SetScreenPosition(glm::vec2 screenPoint);
  // Moves the element by a distance measured in canvas units (whatever the scales of its parents).
  void MoveOnCanvas(glm::vec2 canvasDelta);
  // Sets sizeDelta so that the element has this size with its current anchors.
  void SetSize(glm::vec2 size);
  // Insets of the lower-left and upper-right corners from their anchors (parent units).
  glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  void SetOffsetMin(glm::vec2 offset);
  void SetOffsetMax(glm::vec2 offset);

  // The root canvas this element is drawn on, or nullptr.
  Canvas* RootCanvas() const;
  // Screen pixels per canvas unit of the root canvas (1 without one).
  float ScaleFactor() const;

private:
  struct ParentSpace {
    const UIRect* rect = nullptr; // nullptr: the root canvas (or the screen)
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
  };
  ParentSpace Parent() const;
  bool IsCanvasRoot() const;
};

} // namespace velmora::engine
