/*
 * Checks the records that the content manager keeps: the catalogue dictionaries, the selected and
 * editable monuments, the edit state, the spawned list and the animation switch. It also covers
 * what deletion, a mode change and a reset clean up. Some tests build bare monuments in code and
 * need neither camera nor planes; others place one on the simulated floor. Objects are destroyed
 * when the frame is stepped, so several tests check once right after the call and again after
 * Step.
 */
#include "ARContentFixture.h"

#include "ar/MonumentEffects.h"
#include "core/AppServices.h"
#include "engine/PlayableDirector.h"
#include "engine/render/MeshRenderer.h"
#include "platform/Preferences.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using testing::ARContentFixture;

class ARContentRegistryTest : public ARContentFixture {
protected:
  // A monument object built in code, with or without an effects component that already runs.
  PlaceableModel& CodeMonument(Monuments monument, bool withEffects) {
    engine::SceneObject& object = world->CreateObject(std::string(ToString(monument)));
    PlaceableModel& model = object.AddComponent<PlaceableModel>();
    model.Monument = monument;
    if (withEffects) {
      object.AddComponent<engine::PlayableDirector>().SetDuration(202.0);
      MonumentEffects& effects = object.AddComponent<MonumentEffects>();
      // Marked as running from the start, so that switching animations off makes a visible
      // difference.
      effects.isPlaying = true;
      model.monumentEFX = &effects;
    }
    model.shouldPlayBaseArt = true;
    return model;
  }
  // A monument without effects counts as not playing.
  bool EffectsPlaying(const PlaceableModel& model) {
    return model.monumentEFX && model.monumentEFX->isPlaying;
  }
};

TEST_F(ARContentRegistryTest, CatalogueDictionariesAreBuiltWhenCreated) {
  EXPECT_EQ(content().MonumentDataDictionary.size(), 23u);
  // Not every monument has a record, so callers must expect null here just as they do for None.
  EXPECT_EQ(content().GetMonumentData(Monuments::Monument03), nullptr);
  EXPECT_EQ(content().GetMonumentData(Monuments::None), nullptr);
  ASSERT_EQ(content().MonumentAudioPlaceInBio.size(), 23u);
  EXPECT_FLOAT_EQ(content().MonumentAudioPlaceInBio.at(Monuments::Monument24), -1.0f);
  EXPECT_EQ(content().AnimationDictionary.size(), 3u);
  EXPECT_NE(content().GetAnimationGameObject(VerticalWallAnimation::Monument23Canvas), nullptr);
  EXPECT_EQ(content().GetAnimationGameObject(VerticalWallAnimation::None), nullptr);
  // The position starts at -1 and a reset writes 0, so a reset monument can be told from one in
  // its initial state.
  content().ResetAllNarrationPlaybackPosition();
  EXPECT_FLOAT_EQ(content().MonumentAudioPlaceInBio.at(Monuments::Monument24), 0.0f);
}

TEST_F(ARContentRegistryTest, SelectionMakesTheLastMatchingMonumentEditable) {
  // Creation order matters here: selecting makes the newest match editable, while GetMonument
  // returns the oldest.
  PlaceableModel& older = CodeMonument(Monuments::Monument01, false);
  PlaceableModel& newer = CodeMonument(Monuments::Monument01, false);
  CodeMonument(Monuments::Monument02, false);
  content().SetSelectedMonument(Monuments::Monument01);
  EXPECT_EQ(content().GetSelectedMonument(), Monuments::Monument01);
  EXPECT_EQ(content().GetEditablePlaceableModel(), &newer);
  EXPECT_NE(content().GetEditablePlaceableModel(), &older);
  EXPECT_TRUE(Logged("Monument selected: Monument01"));
  EXPECT_EQ(content().GetMonument(Monuments::Monument01), &older);
  EXPECT_EQ(content().GetMonument(Monuments::Monument05), nullptr);
}

TEST_F(ARContentRegistryTest, EditStatePutsTheEditableMonumentIntoTheMatchingState) {
  PlaceableModel& model = CodeMonument(Monuments::Monument01, false);
  content().SetEditableMonument(model);
  // The rows run in order on one model. None comes after Rotate, so the model must still be in
  // editRotate although the manager already reports None as its edit state.
  const struct {
    EditState edit;
    PlacementState placement;
  } cases[] = {{EditState::Scale, PlacementState::editScale},
               {EditState::Rotate, PlacementState::editRotate},
               {EditState::None, PlacementState::editRotate}, // None changes nothing
               {EditState::Move, PlacementState::editMove}};
  for (const auto& c : cases) {
    content().SetCurrentEditState(c.edit);
    EXPECT_EQ(content().GetCurrentEditState(), c.edit);
    EXPECT_EQ(model.GetCurrentState(), c.placement) << ToString(c.edit);
  }
  content().SetAllMonumentsToPlaced();
  EXPECT_TRUE(model.IsPlaced());
}

TEST_F(ARContentRegistryTest, DeletionLeavesTheSpawnedEntryAndSkipsTheDyingMonumentAtOnce) {
  ASSERT_TRUE(PlaceOnFloor(Monuments::Monument01));
  PlaceableModel* model = content().GetMonument(Monuments::Monument01);
  ASSERT_NE(model, nullptr);

  // A null object is ignored and nothing is removed.
  content().StartDeleteEditableMonument(nullptr);
  EXPECT_EQ(CountPlaced(), 1);

  // The monument is marked at once and drops out of GetAllPlacedMonuments, while the object itself
  // exists until the frame is stepped.
  content().StartDeleteEditableMonument(&model->Object());
  EXPECT_TRUE(model->isBeingDeleted);
  EXPECT_TRUE(content().GetAllPlacedMonuments().empty());
  EXPECT_TRUE(Logged("Destroying editable monument"));
  world->Step();
  EXPECT_EQ(CountPlaced(), 0);
  // The spawned list is kept apart from the objects, so the entry outlives its monument until
  // RemoveParticleFromSpawnList takes it out.
  EXPECT_TRUE(content().IsMonumentSpawned(Monuments::Monument01));

  content().RemoveParticleFromSpawnList(Monuments::Monument01);
  EXPECT_FALSE(content().IsMonumentSpawned(Monuments::Monument01));
}

TEST_F(ARContentRegistryTest, TheUnplacedIndicatorCountsAsPresent) {
  Camera({0, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument02));
  // GetAllPlacedMonuments includes the indicator, whereas the spawned list gains an entry only
  // once a placement is confirmed.
  EXPECT_EQ(content().GetAllPlacedMonuments(), std::vector<Monuments>{Monuments::Monument02});
  EXPECT_TRUE(content().GetSpawnedMonumentsList().empty());
  content().DestroyPlacementPrefab();
  EXPECT_EQ(content().GetPlacementMonumentPrefab(), nullptr);
  EXPECT_TRUE(Logged("call destroy placement prefab"));
  app().OpenHome(); // still placing, the next frame would spawn a fresh indicator
  world->Step();
  EXPECT_TRUE(content().GetAllPlacedMonuments().empty());
}

TEST_F(ARContentRegistryTest, ModeChangeDestroysEveryMonumentAndWallAnimation) {
  ASSERT_TRUE(PlaceOnFloor(Monuments::Monument01));
  const engine::Template* wallWork =
      content().GetAnimationGameObject(VerticalWallAnimation::Monument22Canvas);
  ASSERT_NE(wallWork, nullptr);
  engine::SceneObject* animation = wallWork->Instantiate(*world);
  // Entered by hand as if the app had started this wall animation, because the mode change clears
  // the animations it finds in this map.
  content()._instantiatedVerticalAnimations[VerticalWallAnimation::Monument22Canvas] = animation;
  const engine::Ref<engine::SceneObject> animationRef(animation);

  app().SetCurrentAppMode(AppMode::ImageRecognition);
  world->Step();
  EXPECT_EQ(CountPlaced(), 0);
  EXPECT_FALSE(animationRef);
  EXPECT_TRUE(content().GetSpawnedMonumentsList().empty());
  EXPECT_TRUE(content()._instantiatedVerticalAnimations.empty());
}

// The monuments are created in the order with, without, with effects. Switching off reaches the
// first, ends at the second and leaves the third playing.
TEST_F(ARContentRegistryTest, AnimationsSwitchStopsAtTheFirstMonumentWithoutEffects) {
  PlaceableModel& withEffects = CodeMonument(Monuments::Monument04, true);
  CodeMonument(Monuments::Monument05, false);
  PlaceableModel& later = CodeMonument(Monuments::Monument06, true);
  int raised = 0;
  content().UpdateAnimationsToggleButton.Subscribe([&raised] { ++raised; });

  content().ToggleAnimations();
  EXPECT_FALSE(content().GetIsAnimationsOn());
  // The button event is raised once per toggle, even when the walk over the monuments ends early.
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Logged("Setting Animations: False"));
  EXPECT_FALSE(EffectsPlaying(withEffects));
  EXPECT_TRUE(EffectsPlaying(later)); // the walk ended at the monument without effects

  content().ToggleAnimations();
  EXPECT_TRUE(content().GetIsAnimationsOn());
  EXPECT_TRUE(EffectsPlaying(withEffects));
}

TEST_F(ARContentRegistryTest, ResetClearsTheSpaceAndRestartsPlaneDetectionAtTheEndOfTheFrame) {
  ASSERT_TRUE(PlaceOnFloor(Monuments::Monument01));
  // Without a plane to begin with, the later check that no planes are left would prove nothing.
  ASSERT_GT(content().GetNumberOfARPlanes(), 0);

  content().ResetARContent();
  EXPECT_TRUE(Logged("User reset AR Content"));
  // Detection is off between the reset and the end of the frame. After the step it is on again,
  // but the old planes are gone, so it starts from an empty space.
  EXPECT_FALSE(content().PlaneManager->Enabled());
  EXPECT_FALSE(ViewManager::instance().IsClearARSpaceAvailable);
  EXPECT_EQ(app().CurrentAppState, AppState::Home);
  world->Step();
  EXPECT_TRUE(content().PlaneManager->Enabled());
  EXPECT_EQ(CountPlaced(), 0);
  EXPECT_TRUE(world->FindObjectsOfType<engine::ARPlane>(true).empty());
  EXPECT_TRUE(content().GetSpawnedMonumentsList().empty());
  EXPECT_EQ(app::Prefs().GetInt("Monument01"), 1); // the preferences stay
  EXPECT_EQ(content().UniqueMonumnetPlacedCount, 1);
}

} // namespace
} // namespace velmora
