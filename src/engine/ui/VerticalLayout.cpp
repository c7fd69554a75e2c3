#include "engine/ui/VerticalLayout.h"

#include "engine/SceneObject.h"
#include "engine/ui/UIRect.h"

#include <vector>

namespace velmora::engine {

void VerticalLayout::Rebuild() {
  UIRect* own = Object().GetComponent<UIRect>();
  if (!own)
    return;
  struct Item {
    UIRect* rect;
    glm::vec2 size; // measured before the anchors change, so stretched children keep their size
  };
  std::vector<Item> items;
  for (SceneObject* child : Object().Children())
    if (child->IsAlive() && child->ActiveSelf())
      if (UIRect* rect = child->GetComponent<UIRect>())
        items.push_back({rect, rect->Size()});

  if (fitHeight) {
    float stackHeight = padding.top + padding.bottom;
    for (std::size_t i = 0; i < items.size(); ++i)
      stackHeight += items[i].size.y + (i > 0 ? spacing : 0.0f);
    // Only the height changes; the top edge stays where it was, so the stack grows downwards.
    const float growth = stackHeight - own->Size().y;
    own->sizeDelta.y += growth;
    own->anchoredPosition.y -= growth * (1.0f - own->pivot.y);
  }

  const float innerWidth = own->Size().x - padding.left - padding.right;
  float y = padding.top;
  for (const Item& item : items) {
    UIRect& rect = *item.rect;
    // Top-left anchors make the child's place independent of this element's height.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {0.0f, 1.0f};
    const float width = controlChildWidth ? innerWidth : item.size.x;
    const float height = item.size.y;
    rect.sizeDelta = {width, height};
    float x = padding.left;
    if (childAlignment == HorizontalAlignment::Center)
      x += (innerWidth - width) * 0.5f;
    else if (childAlignment == HorizontalAlignment::Right)
      x += innerWidth - width;
    rect.anchoredPosition = {x + rect.pivot.x * width, -(y + (1.0f - rect.pivot.y) * height)};
    y += height + spacing;
  }
}

} // namespace velmora::engine
