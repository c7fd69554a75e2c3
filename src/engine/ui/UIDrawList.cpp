/*
 * Flattens the UI into ready-to-draw items by running one visitor over the traversal, so the list
 * takes over its bottom-first order.
 */
#include "engine/ui/UIDrawList.h"

#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITraversal.h"

namespace velmora::engine {

std::vector<UIDrawItem> UIDrawList::Collect(World& world) {
  std::vector<UIDrawItem> items;
  UITraversal::Visit(world, [&](const UINode& node) {
    const Mask* mask = node.object->GetComponent<Mask>();
    // A mask that hides its graphic drops only this object's own items; its children are still
    // visited and clipped by it.
    const bool hideOwnGraphic = mask && mask->IsActiveAndEnabled() && !mask->showMaskGraphic;
    if (hideOwnGraphic)
      return;
    const UIRect* rect = node.object->GetComponent<UIRect>();
    if (!rect)
      return;
    for (const Graphic* graphic : node.object->GetComponents<Graphic>()) {
      if (!graphic->Enabled())
        continue;
      glm::vec4 color = graphic->color * graphic->Tint();
      color.a *= node.alpha;
      items.push_back({graphic, node.canvas, rect->ScreenRect(), color, node.clip});
    }
  });
  return items;
}

} // namespace velmora::engine
