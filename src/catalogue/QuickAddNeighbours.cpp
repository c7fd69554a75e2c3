#include "catalogue/QuickAddNeighbours.h"

#include "ar/ARContentManager.h"
#include "ar/PlaceableModel.h"
#include "audio/AudioManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "onboarding/TutorialViewController.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"

namespace velmora::quickadd {

namespace {

// Each helper takes its target as a template parameter so that the requires-checks are evaluated
// against the owner's class as it stands.

template <class Ar> std::vector<Monuments> PlacedOf(Ar& ar) {
  std::vector<Monuments> placed;
  if constexpr (requires { ar.GetAllPlacedMonuments(); }) {
    for (const auto monument : ar.GetAllPlacedMonuments()) placed.push_back(monument);
  }
  return placed;
}

template <class Ar> bool SpawnedIn(Ar& ar, Monuments monument) {
  if constexpr (requires { ar.IsMonumentSpawned(monument); }) return ar.IsMonumentSpawned(monument);
  return false;
}

template <class Ar> void RemoveFrom(Ar& ar, engine::World& world, Monuments monument) {
  if constexpr (requires { ar.GetMonument(monument); }) {
    if (auto* model = ar.GetMonument(monument)) world.Destroy(model->Object());
  }
  if constexpr (requires { ar.RemoveParticleFromSpawnList(monument); }) ar.RemoveParticleFromSpawnList(monument);
}

template <class Audio> void PlaySelectOn(Audio& audio) {
  if constexpr (requires { audio.PlaySFXSelectMonument(); }) audio.PlaySFXSelectMonument();
}
template <class Audio> void PlayDeselectOn(Audio& audio) {
  if constexpr (requires { audio.PlaySFXDeselectMonument(); }) audio.PlaySFXDeselectMonument();
}
template <class Audio> void PlayDeleteOn(Audio& audio) {
  if constexpr (requires { audio.PlaySFXDeleteMonument(); }) audio.PlaySFXDeleteMonument();
}
template <class Audio> void PlaySwipeDownOn(Audio& audio) {
  if constexpr (requires { audio.PlaySFXSwipeDown(); }) audio.PlaySFXSwipeDown();
}

template <class Tutorial> void MarkSelected(Tutorial& tutorial) {
  if constexpr (requires { tutorial.isQuickAddMonumentSelected = true; }) tutorial.isQuickAddMonumentSelected = true;
}
template <class Tutorial> void MarkSwipedDown(Tutorial& tutorial) {
  if constexpr (requires { tutorial.isQuickAddSwipedDown = true; }) tutorial.isQuickAddSwipedDown = true;
}

template <class Bar> void ToggleUiOf(Bar& bar, bool show) {
  if constexpr (requires { bar.ToggleUI(show); }) bar.ToggleUI(show);
}

} // namespace

std::vector<Monuments> PlacedMonuments() { return PlacedOf(ARContentManager::instance()); }

bool IsMonumentSpawned(Monuments monument) { return SpawnedIn(ARContentManager::instance(), monument); }

void RemoveSpawnedMonument(engine::World& world, Monuments monument) {
  RemoveFrom(ARContentManager::instance(), world, monument);
}

void SelectMonument(Monuments monument) { ARContentManager::instance().SetSelectedMonument(monument); }
Monuments SelectedMonument() { return ARContentManager::instance().GetSelectedMonument(); }

void PlayBasicButton() { AudioManager::instance().PlaySFXBasicButton(); }
void PlaySelect() { PlaySelectOn(AudioManager::instance()); }
void PlayDeselect() { PlayDeselectOn(AudioManager::instance()); }
void PlayDelete() { PlayDeleteOn(AudioManager::instance()); }
void PlaySwipeDown() { PlaySwipeDownOn(AudioManager::instance()); }

void SetTutorialMonumentSelected() {
  if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial()) MarkSelected(*tutorial);
}
void SetTutorialSwipedDown() {
  if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial()) MarkSwipedDown(*tutorial);
}

void ToggleUtilitiesInterface(bool show) {
  ViewManager& views = ViewManager::instance();
  UtilitiesViewController* bar = views.GetUI_Utilities();
  if (!bar && show) {
    views.LoadUtilites();
    bar = views.GetUI_Utilities();
  }
  if (bar) ToggleUiOf(*bar, show);
}

} // namespace velmora::quickadd
