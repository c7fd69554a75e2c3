/*
 * Fills a small portrait button from a monument's record and, on a click, moves the selection to
 * that monument. OnCreated looks up the elements and the enclosing browse card once and subscribes
 * OnClick. The click passes the monument through ARContentManager's selection, which is shared
 * state, before asking the card to reload.
 */
#include "catalogue/ButtonBrowseFigureSelect.h"

#include "ar/ARContentManager.h"
#include "catalogue/BrowseViewController.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/MonumentData.h"
#include "catalogue/PortraitLook.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace velmora {

std::unique_ptr<ButtonBrowseFigureSelect> ButtonBrowseFigureSelect::FromJson(const nlohmann::json& properties,
                                                                             const engine::TemplateContext&) {
  auto select = std::make_unique<ButtonBrowseFigureSelect>();
  // A name that does not parse leaves None, and OnClick then refuses to select.
  if (auto monument = TryParse<Monuments>(properties.value("figureToSelect", std::string("None"))))
    select->figureToSelect = *monument;
  return select;
}

void ButtonBrowseFigureSelect::OnCreated() {
  engine::SceneObject& self = Object();
  button = self.GetComponent<engine::Button>();
  BrowseView = self.GetComponentInParent<BrowseViewController>();
  engine::SceneObject* imageElement = self.FindDescendant("figureImage");
  // The name is filled only when the record and the portrait image are both found; otherwise both
  // keep their authored look.
  if (const MonumentData* record = FindMonumentRecord(GetWorld(), figureToSelect);
      record && imageElement && imageElement->GetComponent<engine::Image>()) {
    ShowRecordPortrait(GetWorld(), *imageElement->GetComponent<engine::Image>(), *record);
    if (engine::SceneObject* name = self.FindDescendant("figureName"))
      if (auto* text = name->GetComponent<engine::Text>())
        text->text = record->Name();
  }
  if (!BrowseView)
    GetWorld().Log().Info("Ensure that a BrowseViewController is the parent of " + self.Name());
  if (button)
    button->onClick.Subscribe(this, [this] { OnClick(); });
}

void ButtonBrowseFigureSelect::OnClick() {
  if (figureToSelect == Monuments::None) {
    GetWorld().Log().Info("Ensure figureToSelect on " + Object().Name() + " is not none.");
    return;
  }
  // The selection is set first because the card's reload takes no monument argument. Without an
  // enclosing card the click still changes the selection.
  ARContentManager::instance().SetSelectedMonument(figureToSelect);
  if (BrowseView)
    BrowseView->LoadSelectedFigureBiography();
}

} // namespace velmora
