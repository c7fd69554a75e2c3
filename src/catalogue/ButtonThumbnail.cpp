/*
 * Turns template properties into a monument thumbnail, finds its two images among the object's
 * descendants and hands the portrait to the monument's catalogue record for display. OnCreated
 * binds the images that OnFirstFrame checks and uses. The backdrop colour saved there is what
 * Deselect passes on later.
 */
#include "catalogue/ButtonThumbnail.h"

#include "catalogue/CatalogueState.h"
#include "catalogue/PortraitLook.h"
#include "core/AppServices.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace velmora {

namespace {
engine::Image* ImageUnder(const engine::SceneObject& root, const char* name) {
  engine::SceneObject* element = root.FindDescendant(name);
  return element ? element->GetComponent<engine::Image>() : nullptr;
}
} // namespace

std::unique_ptr<ButtonThumbnail> ButtonThumbnail::FromJson(const nlohmann::json& properties,
                                                           const engine::TemplateContext& /*context*/) {
  auto made = std::make_unique<ButtonThumbnail>();
  // A missing or unknown name leaves figureToSelect at None, which has no record, so OnFirstFrame
  // then skips the portrait step without logging.
  if (const auto monument = TryParse<Monuments>(properties.value("monument", std::string())))
    made->figureToSelect = *monument;
  return made;
}

void ButtonThumbnail::OnCreated() {
  portraitImage = ImageUnder(Object(), "portraitImage");
  backdrop = ImageUnder(Object(), "backdrop");
}

void ButtonThumbnail::OnFirstFrame() {
  if (!portraitImage) {
    app::Log().Info("Please specify a portrait image on thumbnail " + Object().Name());
    return;
  }
  if (const MonumentData* record = FindMonumentRecord(GetWorld(), figureToSelect))
    ShowRecordPortrait(GetWorld(), *portraitImage, *record);
  if (!backdrop) {
    app::Log().Info("Please specify a backdrop on thumbnail " + Object().Name());
    return;
  }
  // Has to be read before a selection tints the backdrop, because Deselect treats this colour as
  // the unselected look.
  initialColor = backdrop->color;
}

void ButtonThumbnail::IndicateSelection() { IndicateSelectionOn(backdrop.Get()); }
void ButtonThumbnail::Deselect() { DeselectOn(backdrop.Get(), initialColor); }

} // namespace velmora
