/*
 * Checks what a monument's state changes bring about: which gestures and handles are on, whether
 * its effects run, how its figure fades, and when an exhibit scales itself. Most tests act on the
 * fixture's monument by calling its state methods directly and then read flags, material values or
 * the log. The exhibit tests spawn a second monument from its template, since the scaling is
 * decided in the first frames of its life from the app mode, the app state and the camera
 * distance. Fades and scaling advance with the world's steps, so frame counts stand for time at 60
 * a second.
 */
#include "EditingFixture.h"
#include "ar/EditGizmo.h"
#include "ar/MonumentEffects.h"
#include "ar/PinchScale.h"
#include "ar/TwistRotate.h"
#include "engine/PlayableDirector.h"
#include "engine/Template.h"
#include "engine/render/Material.h"

namespace velmora {
namespace {

class PlaceableModelStateTest : public testing::EditingFixture {
protected:
  // A fresh Monument01 from its template, `offset` from the camera's floor point.
  PlaceableModel& Spawn(glm::vec3 position) {
    std::string error;
    const engine::Template source = engine::Template::FromFile(
        std::string(VELMORA_CONTENT_DIR) + "/monuments/Monument01/Monument01.template.json", &error);
    EXPECT_TRUE(error.empty()) << error;
    engine::SceneObject* object = source.Instantiate(*world);
    object->GetTransform().SetPosition(position);
    return *object->GetComponent<PlaceableModel>();
  }
  // Reads the first material only and needs a non-empty list; tests that care about the others
  // loop over them.
  static float Transparency(const PlaceableModel& target) {
    return target.figureMaterials.front()->GetFloat(PlaceableModel::kTransparency);
  }
};

TEST_F(PlaceableModelStateTest, EditStatesSwitchTheGesturesOnAndPlacedRunsTheEffects) {
  // The duration reaches past 200 s, the time to which stopping the effects jumps.
  model->Object().AddComponent<engine::PlayableDirector>().SetDuration(202.0);
  auto& effects = model->Object().AddComponent<MonumentEffects>();
  model->monumentEFX = &effects;
  model->SetRotatable();
  EXPECT_TRUE(model->pinchScale->Enabled());
  EXPECT_TRUE(model->twistRotate->Enabled());
  EXPECT_FALSE(effects.isPlaying);
  EXPECT_FALSE(model->shouldPlayBaseArt);
  EXPECT_TRUE(model->rotateGizmo->Object().ActiveSelf());
  EXPECT_FALSE(model->moveGizmo->Object().ActiveSelf());
  EXPECT_TRUE(Logged("NEW state on Monument01 : editRotate"));

  model->SetPlaced();
  EXPECT_TRUE(effects.isPlaying);
  EXPECT_TRUE(model->shouldPlayBaseArt);
  EXPECT_FALSE(model->pinchScale->Enabled());
  for (const auto& gizmo : model->Gizmos)
    EXPECT_FALSE(gizmo->Object().ActiveSelf());

  // While placing, leaving `placed` keeps the effects running.
  app().SetCurrentAppState(AppState::Placement);
  model->SetPlacementState(PlacementState::placingInvisible);
  EXPECT_TRUE(effects.isPlaying);
  // The invisible placing state is no edit state, so the gestures stay off.
  EXPECT_FALSE(model->pinchScale->Enabled());
}

TEST_F(PlaceableModelStateTest, ADeletedMonumentStartsNoEffects) {
  model->Object().AddComponent<engine::PlayableDirector>().SetDuration(202.0);
  auto& effects = model->Object().AddComponent<MonumentEffects>();
  model->monumentEFX = &effects;
  model->SetMovable();
  // Set before SetPlaced, which would otherwise start the effects as in the test above.
  model->isBeingDeleted = true;
  model->SetPlaced();
  EXPECT_FALSE(effects.isPlaying);
}

TEST_F(PlaceableModelStateTest, EnableGizmoShowsOnlyTheChosenHandle) {
  const struct {
    EditState tool;
    EditGizmo* shown;
  } cases[] = {{EditState::Move, model->moveGizmo.Get()},
               {EditState::Rotate, model->rotateGizmo.Get()},
               {EditState::Scale, model->scaleGizmo.Get()},
               {EditState::None, nullptr}};
  // Without this an empty list would pass the loops below unchecked. For None the expected handle
  // is null, which matches no entry, so every handle must be off.
  ASSERT_EQ(model->Gizmos.size(), 3u);
  for (const auto& c : cases) {
    model->EnableGizmo(c.tool);
    for (const auto& gizmo : model->Gizmos)
      EXPECT_EQ(gizmo->Object().ActiveSelf(), gizmo.Get() == c.shown) << ToString(c.tool);
  }
}

TEST_F(PlaceableModelStateTest, TheGhostLookIsImmediateAndFadesBackOverOneSecond) {
  ASSERT_FALSE(model->figureMaterials.empty());
  for (const auto& material : model->figureMaterials)
    EXPECT_NE(material->ShaderName(), "Velmora/Handle");
  model->SetTransparent(true);
  for (const auto& material : model->figureMaterials)
    EXPECT_EQ(material->GetFloat(PlaceableModel::kTransparency), 0.5f);
  model->SetTransparent(false);
  // Half of the one-second fade from 0.5 to 1. The value only has to lie strictly between the two,
  // whatever the curve.
  world->StepFrames(30);
  EXPECT_GT(Transparency(*model), 0.5f);
  EXPECT_LT(Transparency(*model), 1.0f);
  world->StepFrames(30);
  for (const auto& material : model->figureMaterials)
    EXPECT_EQ(material->GetFloat(PlaceableModel::kTransparency), 1.0f);
}

TEST_F(PlaceableModelStateTest, GhostingAgainStopsARunningFade) {
  model->SetTransparent(false);
  model->SetTransparent(true);
  // As long as a whole fade: one that was still running would have brought the value to 1 by now.
  world->StepFrames(60);
  EXPECT_EQ(Transparency(*model), 0.5f);
}

TEST_F(PlaceableModelStateTest, DestroyingFadesOutAndLeavesTheSpawnList) {
  ASSERT_TRUE(content().IsMonumentSpawned(Monuments::Monument01));
  model->StartDestroyMonument();
  // The monument leaves the list at once, before the fade has run. Its object must still exist 60
  // frames later, when the material is read.
  EXPECT_FALSE(content().IsMonumentSpawned(Monuments::Monument01));
  world->StepFrames(60);
  EXPECT_EQ(Transparency(*model), 0.0f);
  EXPECT_TRUE(Logged("Destroying editable monument"));
}

TEST_F(PlaceableModelStateTest, AnExhibitGrowsOnlyOnceTheVisitorHasSteppedBackAMetre) {
  app().SetCurrentAppMode(AppMode::ImageRecognition);
  app().SetCurrentAppState(AppState::Scan);
  Camera({0, 1.4f, 0}, {45, 0, 0});
  world->Step();
  PlaceableModel& exhibit = Spawn({0, 0, 0.6f});
  exhibit.imageMakerScaleFactor = 0.3f;
  // The exhibit is 0.6 m away along the floor. Measured with the camera's height of 1.4 m it would
  // be about 1.52 m, past the limit, so the check also shows that height does not count.
  world->StepFrames(30);
  EXPECT_EQ(exhibit.GetTransform().LocalScale(), glm::vec3(1.0f));
  EXPECT_FALSE(exhibit._isScaleUpInitiated);

  Camera({0, 1.4f, -0.5f}, {45, 0, 0}); // 1.1 m away horizontally
  world->Step();
  EXPECT_TRUE(exhibit._isScaleUpInitiated);
  EXPECT_TRUE(Logged("Scale Up Logic Run"));
  world->StepFrames(60);
  EXPECT_GT(exhibit.GetTransform().LocalScale().x, 0.3f);
  // After 60 frames the scale is still above its target; these bring the count to 121, one frame
  // more than 2 s, when it must have arrived.
  world->StepFrames(61);
  EXPECT_NEAR(exhibit.GetTransform().LocalScale().x, 0.3f, 1e-6f);
  EXPECT_TRUE(Logged("Scale up complete"));
}

TEST_F(PlaceableModelStateTest, OutsideTheScanStateAnExhibitKeepsItsScale) {
  app().SetCurrentAppMode(AppMode::ImageRecognition);
  app().OpenHome();
  PlaceableModel& exhibit = Spawn({0, 0, 3.0f});
  exhibit.imageMakerScaleFactor = 0.3f;
  world->StepFrames(5);
  // The flag is set here although no scaling runs, so it alone does not tell that the scale was
  // changed. At 3 m the distance is not what holds it back.
  EXPECT_TRUE(exhibit._isScaleUpInitiated);
  EXPECT_EQ(exhibit.GetTransform().LocalScale(), glm::vec3(1.0f));
  EXPECT_FALSE(Logged("Scale Up Logic Run"));
}

} // namespace
} // namespace velmora
