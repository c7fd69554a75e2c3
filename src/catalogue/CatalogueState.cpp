/*
 * Keeps the loaded catalogue in the world's state, so code holding only the world can look up a
 * monument's record.
 */
#include "catalogue/CatalogueState.h"

#include "catalogue/Catalogue.h"
#include "engine/World.h"

namespace velmora {

void SetWorldCatalogue(engine::World& world, std::shared_ptr<Catalogue> catalogue) {
  // Replaces the previous catalogue and drops the world's share in it.
  world.State<CatalogueState>().catalogue = std::move(catalogue);
}

Catalogue* WorldCatalogue(engine::World& world) { return world.State<CatalogueState>().catalogue.get(); }

const MonumentData* FindMonumentRecord(engine::World& world, Monuments monument) {
  const Catalogue* catalogue = WorldCatalogue(world);
  return catalogue ? catalogue->Find(monument) : nullptr;
}

} // namespace velmora
