#pragma once

#include "catalogue/Monuments.h"

#include <memory>

namespace velmora::engine {
class World;
}

namespace velmora {

class Catalogue;
class MonumentData;

// The catalogue loaded for one world (the main scene loads it at start). Records are shared, read-only
// content apart from the figure-list texts; everything that shows a monument reaches its record here.
struct CatalogueState {
  std::shared_ptr<Catalogue> catalogue;
};

void SetWorldCatalogue(engine::World& world, std::shared_ptr<Catalogue> catalogue);
// nullptr while no catalogue is loaded.
Catalogue* WorldCatalogue(engine::World& world);
// The monument's record in the world's catalogue; nullptr without a catalogue or a record.
const MonumentData* FindMonumentRecord(engine::World& world, Monuments monument);

} // namespace velmora
