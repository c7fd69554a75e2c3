/*
 * Applies the shared portrait look by pointing an image at a record's resolved picture path and by
 * setting or restoring a backdrop's colour, with null backdrops ignored.
 */
#include "catalogue/PortraitLook.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/MonumentData.h"
#include "engine/ui/Image.h"

namespace velmora {

void ShowRecordPortrait(engine::World& world, engine::Image& portrait, const MonumentData& record) {
  const Catalogue* catalogue = WorldCatalogue(world);
  // The early return leaves the previous sprite in place instead of clearing it.
  if (!catalogue || record.Image().Empty())
    return;
  portrait.sprite = catalogue->Resolve(record.Image().path).generic_string();
}

void IndicateSelectionOn(engine::Image* backdrop) {
  if (backdrop)
    backdrop->color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

void DeselectOn(engine::Image* backdrop, const glm::vec4& initialColor) {
  if (backdrop)
    backdrop->color = initialColor;
}

} // namespace velmora
