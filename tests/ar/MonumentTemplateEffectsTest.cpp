/*
 * Runs the effects, painted animations and particle spinners that come with the monument content,
 * to show that the templates and the components agree. The tests spawn monuments or instantiate
 * wall animations, step the world, and read the timeline, the current frame or the rotation.
 * Placing a monument starts its effects, and making it movable again stops them.
 */
#include "PortalMonumentFixture.h"
#include "ar/MonumentEffects.h"
#include "ar/MonumentParticleSystem.h"
#include "ar/PlaceableAnimation.h"
#include "ar/QuillAnimComponent.h"
#include "engine/PlayableDirector.h"

namespace velmora {
namespace {

// The effects, painted animations, spinners and markers that the monument templates author, run as
// loaded from the content.
class MonumentTemplateEffectsTest : public testing::PortalMonumentFixture {};

TEST_F(MonumentTemplateEffectsTest, EveryAuthoredComponentTypeIsKnown) {
  for (const Monuments monument : {Monuments::Monument04, Monuments::Monument05, Monuments::Monument07,
                                   Monuments::Monument08, Monuments::Monument22, Monuments::Monument23})
    Spawn(monument, {0, 0, 3.0f});
  for (const VerticalWallAnimation animation :
       {VerticalWallAnimation::Monument22Canvas, VerticalWallAnimation::Monument23Canvas,
        VerticalWallAnimation::Monument24Canvas}) {
    engine::SceneObject* wall = world->Instantiate(*content().GetAnimationGameObject(animation));
    ASSERT_NE(wall, nullptr);
    const auto* marker = wall->GetComponentInChildren<PlaceableAnimation>(true);
    ASSERT_NE(marker, nullptr) << ToString(animation);
    EXPECT_EQ(marker->GetAnimation(), animation);
  }
  // Checked after the six monuments and three walls have been created, so one unknown type in any
  // of them fails the test.
  EXPECT_FALSE(Logged("unknown component type"));
}

TEST_F(MonumentTemplateEffectsTest, APlacedMonumentRunsItsEffectsToTheHoldPoint) {
  engine::SceneObject& monument = Spawn(Monuments::Monument22, {0, 0, 2.0f});
  auto* model = monument.GetComponent<PlaceableModel>();
  ASSERT_TRUE(model->monumentEFX) << "the template names the monument's own object for its effects";
  world->Step();
  model->SetPlaced();
  // Read before any step: SetPlaced itself starts the effects.
  EXPECT_TRUE(model->monumentEFX->isPlaying);
  // Half a second more than the opening needs, so the director has to be paused at 2.5 s and not
  // merely passing it.
  StepSeconds(3.0);
  const engine::PlayableDirector* director = model->monumentEFX->playableDirector.Get();
  ASSERT_NE(director, nullptr);
  EXPECT_FALSE(director->IsPlaying());
  EXPECT_NEAR(director->Time(), 2.5, 1.0 / 60.0);
  EXPECT_NEAR(monument.FindChild("Effects")->GetTransform().LocalScale().x, 1.0f, 0.01f);

  // Editing outside the placement flow stops them and plays the closing.
  model->SetMovable();
  EXPECT_FALSE(model->monumentEFX->isPlaying);
  // Long enough for a closing of 2 s, at whose end the child is switched off.
  StepSeconds(2.5);
  EXPECT_FALSE(monument.FindChild("Effects")->ActiveSelf());
}

TEST_F(MonumentTemplateEffectsTest, PaintedAuraAndParticlesMoveEveryFewFrames) {
  engine::SceneObject& painted = Spawn(Monuments::Monument07, {0, 0, 2.0f});
  engine::SceneObject& sparkly = Spawn(Monuments::Monument05, {1.5f, 0, 2.0f});
  world->Step();
  const auto* aura = painted.GetComponentInChildren<QuillAnimComponent>(true);
  ASSERT_NE(aura, nullptr);
  ASSERT_NE(aura->Animation(), nullptr);
  const auto* particles = sparkly.GetComponentInChildren<MonumentParticleSystem>(true);
  ASSERT_NE(particles, nullptr);
  // Both start values are copies, so the steps below cannot change them.
  const glm::quat turnBefore = particles->GetTransform().LocalRotation();
  const int frameBefore = aura->Animation()->CurrentFrame();
  world->StepFrames(5);
  EXPECT_NE(aura->Animation()->CurrentFrame(), frameBefore);
  // The product is the turn made since the first reading, whatever the starting rotation was; 0.01
  // rad is a little over half a degree.
  EXPECT_GT(glm::angle(particles->GetTransform().LocalRotation() * glm::inverse(turnBefore)), 0.01f);
}

} // namespace
} // namespace velmora
