#pragma once

#include "catalogue/Monuments.h"

#include <vector>

namespace velmora::engine {
class World;
}

namespace velmora {

class UtilitiesViewController;

// The picker's calls into neighbouring subsystems (AR content registry, sounds, tutorial flags,
// utilities bar), gathered in one place. Those subsystems grow their operations separately; each call
// here reaches the named operation as soon as its owner provides it and otherwise has no effect.
namespace quickadd {

// The monuments placed in the AR space (empty when none).
std::vector<Monuments> PlacedMonuments();
bool IsMonumentSpawned(Monuments monument);
// Destroys the spawned object of the monument, if any, and removes the monument from the spawned list.
void RemoveSpawnedMonument(engine::World& world, Monuments monument);
void SelectMonument(Monuments monument);
Monuments SelectedMonument();

void PlayBasicButton();
void PlaySelect();
void PlayDeselect();
void PlayDelete();
void PlaySwipeDown();

void SetTutorialMonumentSelected();
void SetTutorialSwipedDown();

// Shows or hides the utilities bar's interface; showing loads the bar when it is not loaded.
void ToggleUtilitiesInterface(bool show);

} // namespace quickadd
} // namespace velmora
