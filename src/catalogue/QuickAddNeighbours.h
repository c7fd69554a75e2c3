#pragma once

#include "catalogue/Monuments.h"

#include <vector>

namespace velmora::engine {
class World;
}

namespace velmora {

class UtilitiesViewController;

// The picker's calls into neighbouring subsystems (AR content registry, sounds, tutorial flags,
// utilities bar), gathered in one place. The tutorial view grows its flags separately: setting one
// reaches the flag as soon as the view provides it.
namespace quickadd {

// The monuments placed in the AR space (empty when none).
std::vector<Monuments> PlacedMonuments();
bool IsMonumentSpawned(Monuments monument);
// Destroys the spawned object of the monument, if any, and removes the monument from the spawned list.
void RemoveSpawnedMonument(engine::World& world, Monuments monument);
void SelectMonument(Monuments monument);
Monuments SelectedMonument();
// Whether the selected monument has a template to spawn (built in or downloaded).
bool SelectedMonumentHasTemplate();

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
