/*
 * Forwards operations to the audio manager, the views, the image recognition manager and the
 * monument models, deciding at compile time whether each one exists. The functions at the end pass
 * the concrete owner to a template helper, whose requires-check keeps or discards the call. A
 * renamed, misspelled or inaccessible member therefore still compiles, and the operation silently
 * does nothing. The owners' full definitions must stay included, since a check against an
 * incomplete class fails in the same quiet way.
 */
#include "ar/ARContentNeighbours.h"

#include "ar/EditGizmo.h"
#include "ar/ImageRecognitionManager.h"
#include "ar/MonumentEffects.h"
#include "ar/PlaceableModel.h"
#include "audio/AudioManager.h"
#include "catalogue/OuterBrowseController.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "ui/ViewManager.h"

namespace velmora::arcontent {

namespace {

// Each helper takes its target as a template parameter so that the requires-checks are evaluated
// against the owner's class as it stands.

template <class Audio> void FadeOutAndDetachOn(Audio& audio, Monuments monument) {
  // The volume and fade time members are part of the check, so renaming either one drops the fade
  // too.
  if constexpr (requires {
                  audio.FadeMonumentAudioToValueOverTime(monument, audio.MusicMaxVolume, 0.0f,
                                                         audio.FadeTime);
                })
    audio.FadeMonumentAudioToValueOverTime(monument, audio.MusicMaxVolume, 0.0f, audio.FadeTime);
  // Checked apart from the fade, so either operation works when the other is absent.
  if constexpr (requires { audio.DetachAudioSourceFromMonument(monument); })
    audio.DetachAudioSourceFromMonument(monument);
}

template <class Audio> void FadeOutAllOn(Audio& audio) {
  if constexpr (requires { audio.FadeOutAllSpatialAudio(); })
    audio.FadeOutAllSpatialAudio();
}

template <class View> void ResetNarrationOn(View* view) {
  // The check covers only the type; the null test inside is still needed at run time for a view
  // that does not exist.
  if constexpr (requires { view->ResetNarration(); })
    if (view)
      view->ResetNarration();
}

template <class Manager> void DestroyAnchorsOn(Manager& manager) {
  if constexpr (requires { manager.DestroyAllImageAnchors(); })
    manager.DestroyAllImageAnchors();
  // Cleared after the anchors are destroyed, so no entry is left for an anchor that is gone.
  if constexpr (requires { manager._spawnedMonumentAnchorsForScannedImages.clear(); })
    manager._spawnedMonumentAnchorsForScannedImages.clear();
  if constexpr (requires { manager._spawnedAnimationAnchorsForScannedImages.clear(); })
    manager._spawnedAnimationAnchorsForScannedImages.clear();
}

template <class Model> bool HasEffectsOn(Model& model) {
  if constexpr (requires { static_cast<bool>(model.monumentEFX); })
    return static_cast<bool>(model.monumentEFX);
  else
    return false;
}

template <class Model> bool EffectsPlayingOn(Model& model) {
  // The component is tested before isPlaying is read, so a model whose effects are null reports
  // false.
  if constexpr (requires { model.monumentEFX->isPlaying; })
    return model.monumentEFX && model.monumentEFX->isPlaying;
  else
    return false;
}

template <class Model> std::vector<engine::Collider*> TouchCollidersOn(Model& model) {
  std::vector<engine::Collider*> found;
  // A model type with its own list never falls back to the search: if that list is empty or holds
  // only nulls, the result is empty.
  if constexpr (requires { model._colliders.begin(); }) {
    for (auto& collider : model._colliders)
      if (collider)
        found.push_back(&*collider);
  } else {
    found = model.Object().template GetComponentsInChildren<engine::Collider>();
  }
  return found;
}

template <class Model> std::vector<engine::Collider*> HandleCollidersOn(Model& model) {
  std::vector<engine::Collider*> found;
  // Handles have no fallback search; a model type without Gizmos yields an empty result, and null
  // entries are skipped.
  if constexpr (requires { model.Gizmos.begin(); }) {
    for (auto& gizmo : model.Gizmos)
      if (gizmo)
        for (engine::Collider* collider : gizmo->Object().template GetComponents<engine::Collider>())
          found.push_back(collider);
  }
  return found;
}

} // namespace

void FadeOutAndDetachMonumentMusic(Monuments monument) {
  FadeOutAndDetachOn(AudioManager::instance(), monument);
}
void FadeOutAllSpatialAudio() { FadeOutAllOn(AudioManager::instance()); }
void ResetOuterBrowseNarration() { ResetNarrationOn(ViewManager::instance().GetUI_BrowseOuter()); }
void DestroyAllImageAnchors() { DestroyAnchorsOn(ImageRecognitionManager::instance()); }
bool HasEffects(PlaceableModel& model) { return HasEffectsOn(model); }
bool AreEffectsPlaying(PlaceableModel& model) { return EffectsPlayingOn(model); }
std::vector<engine::Collider*> TouchCollidersOf(PlaceableModel& model) { return TouchCollidersOn(model); }
std::vector<engine::Collider*> HandleCollidersOf(PlaceableModel& model) { return HandleCollidersOn(model); }

} // namespace velmora::arcontent
