#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace velmora::engine {
class Canvas;
class Text;
} // namespace velmora::engine

namespace velmora {

// On a rich text element: a touch that begins on one of the text's <link="...">...</link> spans opens
// that link's identifier in the system browser (web addresses only).
class OpenHyperlinks : public engine::Component {
public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Canvas> canvas;

protected:
  void OnCreated() override;
  void OnFrame() override;
};

} // namespace velmora
