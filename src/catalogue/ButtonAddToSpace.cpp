/*
 * Turns a layout button into a shortcut to one of two application screens. FromJson fixes the
 * type, OnCreated reads it once to choose the click handler, and OnFrame then polls the selection,
 * so changing the type after creation does not change what a click does.
 */
#include "catalogue/ButtonAddToSpace.h"

#include "ar/ARContentManager.h"
#include "core/ApplicationManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

namespace velmora {

std::unique_ptr<ButtonAddToSpace> ButtonAddToSpace::FromJson(const nlohmann::json& properties,
                                                             const engine::TemplateContext& /*context*/) {
  auto made = std::make_unique<ButtonAddToSpace>();
  const std::string type = properties.value("type", std::string("AddToSpace"));
  // A missing or unrecognised type keeps the member's default, AddToSpace.
  if (type == "Info")
    made->type = QuickAddButtonType::Info;
  return made;
}

void ButtonAddToSpace::OnCreated() {
  button = Object().GetComponent<engine::Button>();
  // Without a Button on the same object the component stays idle, and OnFrame skips its update
  // too.
  if (!button)
    return;
  switch (type) {
  case QuickAddButtonType::AddToSpace:
    button->onClick.Subscribe(*this, [] { ApplicationManager::instance().OpenPlacementMode(); });
    break;
  case QuickAddButtonType::Info:
    button->onClick.Subscribe(*this, [] { ApplicationManager::instance().OpenBrowse(); });
    break;
  }
}

void ButtonAddToSpace::OnFrame() {
  if (button)
    button->SetInteractable(ARContentManager::instance().GetSelectedMonument() != Monuments::None);
}

} // namespace velmora
