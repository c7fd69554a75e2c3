/*
 * Opens the web link under a finger when a touch begins on this object's text, using the text and
 * canvas looked up at creation.
 */
#include "catalogue/OpenHyperlinks.h"

#include "catalogue/TextLinks.h"
#include "catalogue/WebLink.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace velmora {

void OpenHyperlinks::OnCreated() {
  text = Object().GetComponent<engine::Text>();
  canvas = Object().GetComponentInParent<engine::Canvas>();
}

void OpenHyperlinks::OnFrame() {
  if (!text || !canvas)
    return;
  const auto touches = GetWorld().GetInput().Touches();
  // Only the first touch counts, and only in the frame where it begins, so holding the finger down
  // does not open the link again.
  if (touches.empty() || touches.front().phase != engine::TouchPhase::Began)
    return;
  const engine::UIRect* rect = Object().GetComponent<engine::UIRect>();
  if (!rect)
    return;
  const engine::Rect2D box = rect->ScreenRect();
  const glm::vec2 pixel = touches.front().position;
  if (!box.Contains(pixel))
    return;
  // From screen pixels (origin bottom left) to the box's units from its top-left corner.
  const float scale = rect->ScaleFactor() * rect->CanvasScale().x;
  // The y axis is flipped here. With the box's left edge at 100, its top at 500 and a scale of 2,
  // pixel (140, 460) becomes (20, 20).
  const glm::vec2 local{(pixel.x - box.min.x) / scale, (box.max.y - pixel.y) / scale};
  if (auto link = LinkAt(text->text, text->fontSize, rect->Size().x, local))
    OpenWebLink(GetWorld(), *link);
}

} // namespace velmora
