/*
 * Works out where an anchored element lies by recursion up its parents. Nothing is cached, so a
 * result reflects the current fields of the ancestors. Parent supplies the enclosing space,
 * ToCanvas climbs through it to canvas units, and the scale factor turns those into pixels last.
 * The setters go the other way and write only anchoredPosition and sizeDelta.
 */
#include "engine/ui/UIRect.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

#include <glm/common.hpp>

namespace velmora::engine {

namespace {
glm::vec2 ScaleXY(const SceneObject& object) {
  const glm::vec3 s = object.GetTransform().LocalScale();
  return {s.x, s.y};
}
} // namespace

bool UIRect::IsCanvasRoot() const {
  const Canvas* canvas = Object().GetComponent<Canvas>();
  return canvas && canvas->IsRoot();
}

Canvas* UIRect::RootCanvas() const {
  Canvas* outermost = nullptr;
  // The walk does not stop at the first canvas: a later find replaces it, so nested canvases give
  // way to the outermost.
  for (const SceneObject* o = &Object(); o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>())
      outermost = c;
  return outermost;
}

float UIRect::ScaleFactor() const {
  const Canvas* canvas = RootCanvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

UIRect::ParentSpace UIRect::Parent() const {
  for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) {
    if (const Canvas* c = o->GetComponent<Canvas>(); c && c->IsRoot())
      return {nullptr, glm::vec2(0.0f), c->CanvasSize()};
    if (const UIRect* r = o->GetComponent<UIRect>())
      return {r, r->LocalRect().min, r->Size()};
  }
  return {nullptr, glm::vec2(0.0f), Canvas::ScreenSizeOf(GetWorld())};
}

glm::vec2 UIRect::Size() const {
  if (IsCanvasRoot())
    return RootCanvas()->CanvasSize();
  // In a parent 400 wide, anchors 0.25 to 0.75 and a sizeDelta of -20 give 400 * 0.5 - 20 = 180.
  // With equal anchors the size is sizeDelta alone.
  return Parent().size * (anchorMax - anchorMin) + sizeDelta;
}

Rect2D UIRect::LocalRect() const {
  const glm::vec2 size = Size();
  const glm::vec2 min = -pivot * size;
  return {min, min + size};
}

glm::vec2 UIRect::ToCanvas(glm::vec2 local) const {
  if (IsCanvasRoot())
    return local + pivot * Size();
  const ParentSpace parent = Parent();
  // parent.min is relative to the parent's pivot, so the sum below is a point that the parent's
  // own ToCanvas accepts.
  const glm::vec2 anchorReference = parent.min + parent.size * glm::mix(anchorMin, anchorMax, pivot);
  const glm::vec2 inParent = anchorReference + anchoredPosition + ScaleXY(Object()) * local;
  return parent.rect ? parent.rect->ToCanvas(inParent) : inParent;
}

glm::vec2 UIRect::CanvasScale() const {
  if (IsCanvasRoot())
    return glm::vec2(1.0f);
  const ParentSpace parent = Parent();
  return ScaleXY(Object()) * (parent.rect ? parent.rect->CanvasScale() : glm::vec2(1.0f));
}

Rect2D UIRect::CanvasRect() const {
  const Rect2D local = LocalRect();
  const glm::vec2 a = ToCanvas(local.min);
  const glm::vec2 b = ToCanvas(local.max);
  return {glm::min(a, b), glm::max(a, b)}; // a negative scale mirrors the corners
}

Rect2D UIRect::ScreenRect() const {
  const Rect2D canvas = CanvasRect();
  const float scale = ScaleFactor();
  return {canvas.min * scale, canvas.max * scale};
}

glm::vec2 UIRect::ScreenPosition() const { return ToCanvas(glm::vec2(0.0f)) * ScaleFactor(); }

void UIRect::SetScreenPosition(glm::vec2 screenPoint) {
  if (IsCanvasRoot())
    return; // the canvas always covers the screen
  const float scale = ScaleFactor();
  if (scale <= 0.0f)
    return;
  MoveOnCanvas(screenPoint / scale - ToCanvas(glm::vec2(0.0f)));
}

void UIRect::MoveOnCanvas(glm::vec2 canvasDelta) {
  if (IsCanvasRoot())
    return;
  const ParentSpace parent = Parent();
  const glm::vec2 parentScale = parent.rect ? parent.rect->CanvasScale() : glm::vec2(1.0f);
  // Under a zero scale no move could show on the canvas, and the division below would be by zero.
  if (parentScale.x == 0.0f || parentScale.y == 0.0f)
    return;
  // anchoredPosition is in parent units: under a parent scaled by 2, a move of 30 canvas units
  // adds 15.
  anchoredPosition += canvasDelta / parentScale;
}

void UIRect::SetSize(glm::vec2 size) { sizeDelta = size - Parent().size * (anchorMax - anchorMin); }

// Moves the lower-left corner and leaves the other: with pivot 0.5 a change of 10 takes 10 off
// sizeDelta and adds 5 to the position, so OffsetMax changes by 5 - 5 = 0.
void UIRect::SetOffsetMin(glm::vec2 offset) {
  const glm::vec2 change = offset - OffsetMin();
  sizeDelta -= change;
  anchoredPosition += change * (glm::vec2(1.0f) - pivot);
}

// The mirror case: the position moves by the pivot's share of the growth, which keeps OffsetMin
// where it was.
void UIRect::SetOffsetMax(glm::vec2 offset) {
  const glm::vec2 change = offset - OffsetMax();
  sizeDelta += change;
  anchoredPosition += change * pivot;
}

} // namespace velmora::engine
