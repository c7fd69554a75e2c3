#pragma once

#include "catalogue/Monuments.h"

#include <vector>

namespace velmora::engine {
class Collider;
}

namespace velmora {

class PlaceableModel;

// The AR content manager's calls into neighbouring subsystems (positional music, the outer browse view,
// marker anchors, monument effects, edit handles), gathered in one place. Those subsystems grow their
// operations separately; each call reaches the named operation as soon as its owner provides it and
// is skipped until then.
namespace arcontent {

// Fades the monument's positional music out over the audio manager's fade time and takes its source back.
void FadeOutAndDetachMonumentMusic(Monuments monument);
void FadeOutAllSpatialAudio();
// Resets the narration of the outer browse view when it is open.
void ResetOuterBrowseNarration();
// Destroys every marker anchor and forgets the image recognition manager's spawned anchors.
void DestroyAllImageAnchors();

// The monument's effects component: whether it has one, whether it runs.
bool HasEffects(PlaceableModel& model);
bool AreEffectsPlaying(PlaceableModel& model);

// The colliders that count as the monument itself for touches (its authored list; without one, the
// colliders of its active parts).
std::vector<engine::Collider*> TouchCollidersOf(PlaceableModel& model);
// The colliders of the monument's edit handles, shown or not.
std::vector<engine::Collider*> HandleCollidersOf(PlaceableModel& model);

} // namespace arcontent
} // namespace velmora
