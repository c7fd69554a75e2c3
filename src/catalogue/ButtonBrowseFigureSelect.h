#pragma once

#include "catalogue/Monuments.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace velmora::engine {
class Button;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

class BrowseViewController;

// A button inside the biography card that shows another monument's portrait and name and, when
// clicked, selects that monument and refills the card for it. Template entry:
// {"type": "ButtonBrowseFigureSelect", "figureToSelect": "Monument07"}; the portrait is the Image of a
// child "figureImage", the name the Text of a child "figureName".
class ButtonBrowseFigureSelect : public engine::Component {
public:
  Monuments figureToSelect = Monuments::None;
  engine::Ref<engine::Button> button;
  engine::Ref<BrowseViewController> BrowseView;

  static std::unique_ptr<ButtonBrowseFigureSelect> FromJson(const nlohmann::json& properties,
                                                            const engine::TemplateContext& context);
  void OnClick();

protected:
  void OnCreated() override;
};

} // namespace velmora
