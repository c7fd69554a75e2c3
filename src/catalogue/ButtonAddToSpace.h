#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace velmora::engine {
class Button;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

enum class QuickAddButtonType { AddToSpace, Info };

// A small layout button: opens placement (AddToSpace) or the browse screens (Info) for the selected
// monument, and is usable only while a monument is selected.
class ButtonAddToSpace : public engine::Component {
public:
  QuickAddButtonType type = QuickAddButtonType::AddToSpace;
  engine::Ref<engine::Button> button;

  // Template property: "type" ("AddToSpace" or "Info").
  static std::unique_ptr<ButtonAddToSpace> FromJson(const nlohmann::json& properties,
                                                    const engine::TemplateContext& context);

protected:
  void OnCreated() override;
  void OnFrame() override;
};

} // namespace velmora
