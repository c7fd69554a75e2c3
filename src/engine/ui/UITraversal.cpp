/*
 * Walks each active root canvas depth first and hands the visitor one node per active element,
 * with alpha, raycast blocking and clip gathered on the way down. The node is passed by value, so
 * what one element adds reaches its own subtree but not its siblings. An inactive object ends the
 * walk for everything under it.
 */
#include "engine/ui/UITraversal.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIRect.h"

#include <algorithm>

namespace velmora::engine {

namespace {

void VisitTree(SceneObject& object, UINode node, const std::function<void(const UINode&)>& visit) {
  if (!object.IsAlive() || !object.ActiveSelf())
    return;
  node.object = &object;
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->IsActiveAndEnabled())
      continue;
    // Drops what came from above but keeps the clip, which belongs to masks. With an inherited
    // alpha of 0.5 and an own alpha of 0.8, the result is 0.8 instead of 0.4.
    if (group->ignoreParentGroups) {
      node.alpha = 1.0f;
      node.raycastsBlocked = false;
    }
    node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    node.raycastsBlocked = node.raycastsBlocked || !group->blocksRaycasts;
  }
  if (const Mask* mask = object.GetComponent<Mask>(); mask && mask->IsActiveAndEnabled())
    if (const UIRect* rect = object.GetComponent<UIRect>()) {
      const Rect2D area = rect->ScreenRect();
      // Nested masks can only narrow the area. It is set before the visit, so a mask clips its own
      // graphic too; a mask without a UIRect clips nothing.
      node.clip = node.clip ? node.clip->Intersect(area) : area;
    }
  visit(node);
  const auto children = object.Children(); // a visitor may re-parent
  for (SceneObject* child : children)
    VisitTree(*child, node, visit);
}

} // namespace

std::vector<Canvas*> UITraversal::RootCanvasesInDrawOrder(World& world) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : world.FindObjectsOfType<Canvas>())
    if (canvas->IsActiveAndEnabled() && canvas->IsRoot())
      canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

void UITraversal::Visit(World& world, const std::function<void(const UINode&)>& visit) {
  for (Canvas* canvas : RootCanvasesInDrawOrder(world)) {
    UINode root;
    root.canvas = canvas;
    // The canvas's own active flag chain was checked above; the groups above the canvas still count.
    for (const SceneObject* o = canvas->Object().Parent(); o; o = o->Parent())
      for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
        if (group->IsActiveAndEnabled()) {
          root.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
          root.raycastsBlocked = root.raycastsBlocked || !group->blocksRaycasts;
        }
    VisitTree(canvas->Object(), root, visit);
  }
}

} // namespace velmora::engine
