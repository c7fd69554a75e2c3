/*
 * Forwards the picker's requests to the AR content, audio and view managers, so that callers need
 * not include those headers. It holds no state of its own: each call looks up the manager's shared
 * instance. Tutorial calls do nothing when no tutorial view exists, and the utilities bar is
 * loaded on demand when it has to be shown.
 */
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

// The tutorial view grows its flags separately; each helper takes the view's class as a template parameter
// so that the check is made against the class as it stands.
template <class Tutorial> void MarkSelected(Tutorial& tutorial) {
  // The requires test works only because Tutorial is a template parameter: if the member is
  // absent, the branch is discarded and the call compiles to nothing. In an ordinary function the
  // missing member would be a compile error.
  if constexpr (requires { tutorial.isQuickAddMonumentSelected = true; })
    tutorial.isQuickAddMonumentSelected = true;
}
template <class Tutorial> void MarkSwipedDown(Tutorial& tutorial) {
  if constexpr (requires { tutorial.isQuickAddSwipedDown = true; })
    tutorial.isQuickAddSwipedDown = true;
}

} // namespace

std::vector<Monuments> PlacedMonuments() { return ARContentManager::instance().GetAllPlacedMonuments(); }

bool IsMonumentSpawned(Monuments monument) {
  return ARContentManager::instance().IsMonumentSpawned(monument);
}

void RemoveSpawnedMonument(engine::World& world, Monuments monument) {
  ARContentManager& ar = ARContentManager::instance();
  // The monument leaves the spawn list even when no model is found for it.
  if (PlaceableModel* model = ar.GetMonument(monument))
    world.Destroy(model->Object());
  ar.RemoveParticleFromSpawnList(monument);
}

void SelectMonument(Monuments monument) { ARContentManager::instance().SetSelectedMonument(monument); }
Monuments SelectedMonument() { return ARContentManager::instance().GetSelectedMonument(); }
bool SelectedMonumentHasTemplate() {
  return ARContentManager::instance().GetSelectedMonumentPrefabData() != nullptr;
}

void PlayBasicButton() { AudioManager::instance().PlaySFXBasicButton(); }
void PlaySelect() { AudioManager::instance().PlaySFXSelectMonument(); }
void PlayDeselect() { AudioManager::instance().PlaySFXDeselectMonument(); }
void PlayDelete() { AudioManager::instance().PlaySFXDeleteMonument(); }
void PlaySwipeDown() { AudioManager::instance().PlaySFXSwipeDown(); }

void SetTutorialMonumentSelected() {
  if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial())
    MarkSelected(*tutorial);
}
void SetTutorialSwipedDown() {
  if (TutorialViewController* tutorial = ViewManager::instance().GetUI_Tutorial())
    MarkSwipedDown(*tutorial);
}

void ToggleUtilitiesInterface(bool show) {
  ViewManager& views = ViewManager::instance();
  UtilitiesViewController* bar = views.GetUI_Utilities();
  // Hiding a bar that is not loaded needs no work, so only showing loads it. The pointer is then
  // fetched again, as the first lookup gave null, and is still checked before use.
  if (!bar && show) {
    views.LoadUtilites();
    bar = views.GetUI_Utilities();
  }
  if (bar)
    bar->ToggleUI(show);
}

} // namespace velmora::quickadd
