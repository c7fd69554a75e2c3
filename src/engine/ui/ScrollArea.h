#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec2.hpp>

#include <string>

namespace velmora::engine {

class UIRect;

// A viewport onto a larger content element, moved by dragging or by setting the normalised positions:
// vertical 1 shows the content's top, 0 its bottom; horizontal 0 its left edge, 1 its right edge. The
// content never moves past its edges. The viewport is this object's rectangle unless one is set; add a
// Mask to the viewport to clip what lies outside.
class ScrollArea : public Component, public IPointerHandler {
public:
  bool horizontal = false;
  bool vertical = true;
  Event<glm::vec2> onValueChanged; // (horizontal, vertical) normalised positions after a drag or a set

  UIRect* Content() const { return content_.Get(); }
  void SetContent(UIRect* content);
  UIRect* Viewport() const;
  void SetViewport(UIRect* viewport);
  void SetPaths(std::string contentPath, std::string viewportPath);

  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);

  unsigned HandledPointerEvents() const override {
    return PointerEventKind::BeginDrag | PointerEventKind::Drag | PointerEventKind::EndDrag;
  }
  void OnDrag(const PointerEvent& event) override;

protected:
  void OnCreated() override;

private:
  // Position along one axis (0 x, 1 y) as the share of the hidden length scrolled past the low edge.
  float Normalized(int axis) const;
  void SetNormalized(int axis, float value);

  Ref<UIRect> content_;
  Ref<UIRect> viewport_;
  std::string contentPath_;
  std::string viewportPath_;
};

} // namespace velmora::engine
