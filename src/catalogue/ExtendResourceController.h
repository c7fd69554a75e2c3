#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace velmora::engine {
class Button;
class Image;
class Text;
} // namespace velmora::engine

namespace velmora {

// One reading, listening or watching entry of the biography card, made from its list's template. The
// card fills it; it has no behaviour of its own. Elements under its object: "image" (cover), "Title",
// "Description", "button" (link button), "QR_Code".
class ExtendResourceController : public engine::Component {
public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Description;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> QR_Code;

protected:
  void OnCreated() override;
};

} // namespace velmora
