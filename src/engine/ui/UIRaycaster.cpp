/*
 * Tests a screen point against the elements the traversal visits and reverses the hits so that the
 * topmost comes first. Nothing is kept between calls; each one walks the UI anew, IsPointerOverUI
 * included.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITraversal.h"

#include <algorithm>

namespace velmora::engine {

std::vector<UIHit> UIRaycaster::Raycast(World& world, glm::vec2 screenPoint) {
  std::vector<UIHit> hits;
  UITraversal::Visit(world, [&](const UINode& node) {
    // Skips this element only: a child whose group ignores its parent groups can still be hit.
    if (node.raycastsBlocked)
      return;
    if (node.clip && !node.clip->Contains(screenPoint))
      return;
    for (Graphic* graphic : node.object->GetComponents<Graphic>()) {
      if (!graphic->IsRaycastable() || !graphic->Rect()->ScreenRect().Contains(screenPoint))
        continue;
      hits.push_back({node.object, graphic, node.canvas->sortOrder});
      break; // one hit per element
    }
  });
  std::reverse(hits.begin(), hits.end()); // drawn last is on top
  return hits;
}

bool UIRaycaster::IsPointerOverUI(World& world, glm::vec2 screenPoint) {
  return !Raycast(world, screenPoint).empty();
}

} // namespace velmora::engine
