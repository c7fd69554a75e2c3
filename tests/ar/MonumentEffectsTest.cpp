/*
 * Drives a hand-built effects timeline through its opening, hold and closing, and checks the
 * component's flags against the director's clock and the scale of the animated child. StartEffects
 * plays from 0, the signal at 2.5 s pauses the director while autoPause is set, and StopEffects
 * jumps to 200 s and plays to the end. The last test runs the same calls on an object without a
 * director.
 */
#include "ar/MonumentEffects.h"
#include "engine/PlayableDirector.h"
#include "engine/SceneObject.h"
#include "support/WorldFixture.h"

namespace velmora {
namespace {

// A monument whose effects timeline grows its "Effects" child over 2.5 s, holds there at a pause
// signal, and from 200 s shrinks it away and switches it off at 202 s, as the monument templates do.
class MonumentEffectsTest : public testing::WorldFixture {
protected:
  MonumentEffectsTest() {
    root = &world->CreateObject("Monument");
    glow = &world->CreateObject("Effects", root);
    director = &root->AddComponent<engine::PlayableDirector>();
    director->SetDuration(202.0);
    director->AddSignal({2.5, "MonumentEffects", "OnPauseSignal"});
    engine::PlayableDirector::Track scale{"Effects", engine::PlayableDirector::Property::Scale, {}};
    scale.keys = {
        {0.0, glm::vec3(0.01f)}, {2.5, glm::vec3(1.0f)}, {200.0, glm::vec3(1.0f)}, {202.0, glm::vec3(0.01f)}};
    director->AddTrack(scale);
    director->AddTrack(
        {"Effects", engine::PlayableDirector::Property::Active, {{0.0, true}, {202.0, false}}});
    effects = &root->AddComponent<MonumentEffects>();
  }
  // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number does
  // not lose one: 1.25 s is 75 frames.
  void StepSeconds(double seconds) { world->StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
  float GlowScale() const { return glow->GetTransform().LocalScale().x; }

  engine::SceneObject* root = nullptr;
  engine::SceneObject* glow = nullptr;
  engine::PlayableDirector* director = nullptr;
  MonumentEffects* effects = nullptr;
};

TEST_F(MonumentEffectsTest, ANewMonumentShowsItsFirstPoseAndHolds) {
  StepSeconds(1.0);
  EXPECT_FALSE(director->IsPlaying());
  EXPECT_FALSE(effects->isPlaying);
  // Less than three frames may have played. At 0.05 s the scale would be 0.01 + 0.99 × 0.02, about
  // 0.03, so the next bound holds as well.
  EXPECT_LT(director->Time(), 0.05);
  EXPECT_LT(GlowScale(), 0.05f);
  EXPECT_TRUE(log->Contains("Playable director Paused"));
}

TEST_F(MonumentEffectsTest, StartPlaysTheOpeningAndThePauseSignalHoldsIt) {
  StepSeconds(0.5);
  effects->StartEffects();
  EXPECT_TRUE(effects->isPlaying);
  EXPECT_TRUE(effects->autoPause);
  EXPECT_DOUBLE_EQ(director->Time(), 0.0);
  StepSeconds(1.25);
  // Halfway to the hold point: 0.01 + 0.99 × 1.25 / 2.5 = 0.505. One frame changes the scale by
  // 0.0066, so the tolerance is about three frames.
  EXPECT_NEAR(GlowScale(), 0.505f, 0.02f);
  StepSeconds(3.0);
  EXPECT_FALSE(director->IsPlaying()) << "held at the pause signal";
  // The flag stays true during the hold: it follows StartEffects and StopEffects, not whether the
  // director is running.
  EXPECT_TRUE(effects->isPlaying);
  EXPECT_NEAR(director->Time(), 2.5, 1.0 / 60.0);
  EXPECT_NEAR(GlowScale(), 1.0f, 0.01f);
  EXPECT_TRUE(log->Contains("Pausing playable director"));
}

TEST_F(MonumentEffectsTest, StopJumpsToTheClosingAndPlaysItThrough) {
  effects->StartEffects();
  StepSeconds(3.0);
  effects->StopEffects();
  EXPECT_FALSE(effects->isPlaying);
  EXPECT_FALSE(effects->autoPause);
  EXPECT_DOUBLE_EQ(director->Time(), 200.0);
  EXPECT_TRUE(director->IsPlaying());
  // The closing lasts 2 s, so the extra half second shows that the time stops at 202 and does not
  // wrap.
  StepSeconds(2.5);
  EXPECT_DOUBLE_EQ(director->Time(), 202.0);
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_NEAR(GlowScale(), 0.01f, 1e-4f);

  // Stopped early, before the hold point: the pause signal no longer holds it.
  effects->StartEffects();
  world->Step();
  // Cleared before the signal at 2.5 s is reached; the 3 s that follow then run past it.
  effects->autoPause = false;
  StepSeconds(3.0);
  EXPECT_TRUE(director->IsPlaying());
  EXPECT_GT(director->Time(), 2.6);

  // Starting again rewinds.
  effects->StartEffects();
  // Read without a step in between, so the rewind has to happen inside the call.
  EXPECT_DOUBLE_EQ(director->Time(), 0.0);
  EXPECT_TRUE(glow->ActiveSelf());
}

TEST_F(MonumentEffectsTest, WithoutAPlayerStartAndStopDoNothing) {
  auto& bare = world->CreateObject("Bare").AddComponent<MonumentEffects>();
  // The flag is set to the opposite of what a working call would leave, so a call that got past
  // the missing director would show.
  bare.isPlaying = true;
  bare.StopEffects();
  EXPECT_TRUE(bare.isPlaying);
  bare.isPlaying = false;
  bare.StartEffects();
  EXPECT_FALSE(bare.isPlaying);
  bare.autoPause = true;
  bare.OnPauseSignal(); // looks the player up, finds none and stops there
  EXPECT_TRUE(log->Contains("Reference to playable director not found. Getting the reference"));
  EXPECT_FALSE(log->Contains("Starting effects"));
  EXPECT_FALSE(log->Contains("Stopping effects"));
}

} // namespace
} // namespace velmora
