/*
 * Checks tweens by the world frame in which they write, loop and complete. The world steps 60
 * times a second, so a tween of 0.5 s is expected to take exactly 30 steps, counted from the step
 * after its creation. Most tests start tweens through one helper that records writes and
 * completions in a probe, then compare values at chosen frames. Others end tweens by handle, by
 * owner, by destruction or by a failing callback, and the last ones cover the transform helpers
 * and colours.
 */
#include "engine/SceneObject.h"
#include "engine/TweenSystem.h"
#include "engine/TweenTransform.h"
#include "support/WorldFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <stdexcept>
#include <vector>

namespace velmora::engine {
namespace {

// A float that a tween writes, with the world frame of every write and of the completion.
struct Probe {
  // The start values of -1 lie outside what the tweens write and outside real frame numbers, so an
  // untouched probe can be told from one that was written with 0.
  float value = -1.0f;
  int writes = 0;
  int completions = 0;
  std::int64_t completedAt = -1;
};

class TweenTest : public testing::WorldFixture {
protected:
  // The callbacks hold the probe by reference, so it must live as long as the tween can still
  // step. The returned handle lets a test add loops, easing or a delay before the first step.
  Tween FloatTween(SceneObject& target, Probe& probe, float from, float to, float duration) {
    return world->Tweens()
        .Value(target, from, to, duration,
               [&probe](const float& v) {
                 probe.value = v;
                 ++probe.writes;
               })
        .OnComplete([&probe, this] {
          ++probe.completions;
          probe.completedAt = world->Frame();
        });
  }
  // Steps to each frame of the table and checks the value written there.
  void ExpectValuesAt(const Probe& probe, const std::vector<std::pair<std::int64_t, float>>& table) {
    // Frames must be in ascending order, because the world cannot step back. The first step
    // happens here too, so a table may start at frame 1.
    for (const auto& [frame, expected] : table) {
      while (world->Frame() < frame)
        world->Step();
      EXPECT_NEAR(probe.value, expected, 1e-4f) << "frame " << frame;
    }
  }

  // This initialiser runs right after the base constructor, so the fixture's world must already
  // exist then; creating it in SetUp would be too late.
  SceneObject& owner = world->CreateObject("owner");
};

TEST_F(TweenTest, HalfSecondTweenCompletesExactlyOnItsThirtiethStepAndCallsCompletionOnce) {
  world->StepFrames(7);
  Probe probe;
  Tween tween = FloatTween(owner, probe, 0.0f, 1.0f, 0.5f);
  EXPECT_EQ(probe.writes, 0); // nothing is applied before the first step
  // After 29 of 30 steps the value is still short of the end. The next step writes exactly 1 and
  // completes in the same frame.
  world->StepFrames(29);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_LT(probe.value, 1.0f);
  EXPECT_EQ(probe.completions, 0);
  world->Step();
  EXPECT_FLOAT_EQ(probe.value, 1.0f);
  EXPECT_EQ(probe.completedAt, 7 + 30);
  EXPECT_EQ(probe.writes, 30);
  EXPECT_FALSE(tween.IsActive());
  world->StepFrames(30);
  EXPECT_EQ(probe.completions, 1);
  EXPECT_EQ(probe.writes, 30);
  EXPECT_EQ(world->Tweens().Count(), 0u);
}

TEST_F(TweenTest, TweenCreatedDuringAFrameFirstAdvancesInTheNextFrame) {
  // One made in an every-frame step (before the tween step of that frame) ...
  struct Starter : Component {
    Probe probe;
    void OnFrame() override {
      // Created in frame 3, the tween first moves in frame 4 and so completes in frame 33. If it
      // also advanced in the frame of its creation, it would complete in 32.
      if (GetWorld().Frame() != 3)
        return;
      GetWorld()
          .Tweens()
          .Value(*this, 0.0f, 1.0f, 0.5f, [this](const float& v) { probe.value = v; })
          .OnComplete([this] { probe.completedAt = GetWorld().Frame(); });
    }
  };
  Starter& starter = owner.AddComponent<Starter>();
  // ... and one made by a completion inside the tween step.
  Probe first;
  Probe second;
  // The second tween is made in frame 30, while the tween step is running. It must not be picked
  // up by that same step, so it completes in frame 60 and not in 59.
  FloatTween(owner, first, 0.0f, 1.0f, 0.5f).OnComplete([&] {
    first.completedAt = world->Frame();
    FloatTween(owner, second, 0.0f, 1.0f, 0.5f);
  });
  world->StepFrames(3);
  // Frame 3 is over and the probe still holds its initial -1: creation alone writes nothing.
  EXPECT_FLOAT_EQ(starter.probe.value, -1.0f);
  world->StepFrames(27);
  EXPECT_EQ(first.completedAt, 30);
  EXPECT_EQ(second.writes, 0);
  world->StepFrames(30);
  EXPECT_EQ(starter.probe.completedAt, 33);
  EXPECT_EQ(second.completedAt, 60);
}

TEST_F(TweenTest, YoyoGoesThereAndBackOverTwoLoops) {
  Probe probe;
  Tween tween = FloatTween(owner, probe, 0.0f, 10.0f, 0.5f).SetLoops(2, LoopType::Yoyo);
  // Each run moves by 10/30 per step. Frame 30 shows the far end and frame 31 is already one step
  // back, so the turning point is not shown twice.
  ExpectValuesAt(probe, {{1, 10.0f / 30}, {15, 5.0f}, {30, 10.0f}, {31, 10.0f - 10.0f / 30}, {45, 5.0f}});
  EXPECT_EQ(probe.completions, 0);
  EXPECT_EQ(tween.CompletedLoops(), 1);
  ExpectValuesAt(probe, {{60, 0.0f}});
  EXPECT_EQ(probe.completedAt, 60);
  world->StepFrames(5);
  EXPECT_EQ(probe.completions, 1);
  EXPECT_FLOAT_EQ(probe.value, 0.0f);
}

TEST_F(TweenTest, EasedYoyoRunsBackAlongTheSameCurve) {
  Probe probe;
  // Frame 54 is 24 steps into the backward run, with 6 of 30 left, so it shows the curve at 0.2.
  // Easing the backward run from its own start would give other values.
  FloatTween(owner, probe, 0.0f, 1.0f, 0.5f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
  // Frame 45 mirrors frame 15 (the backward run replays the forward one in reverse time).
  ExpectValuesAt(probe, {{15, 0.75f}, {45, 0.75f}, {54, Evaluate(Ease::OutQuad, 0.2f)}});
}

TEST_F(TweenTest, FiniteRestartLoopsShowEachEndThenStartOver) {
  Probe probe;
  Tween tween = FloatTween(owner, probe, 0.0f, 3.0f, 0.5f).SetLoops(3);
  // The end value is shown in frame 30, and the restart is seen one step later, at 3/30 = 0.1. The
  // start value itself does not appear between runs.
  ExpectValuesAt(probe, {{30, 3.0f}, {31, 0.1f}, {45, 1.5f}, {60, 3.0f}, {75, 1.5f}});
  EXPECT_EQ(tween.CompletedLoops(), 2);
  EXPECT_EQ(probe.completions, 0);
  ExpectValuesAt(probe, {{90, 3.0f}});
  EXPECT_EQ(probe.completedAt, 90);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, EndlessYoyoNeverCompletesUntilKilled) {
  Probe probe;
  Tween tween = FloatTween(owner, probe, 0.0f, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  // 600 frames are 20 runs. An even number of runs ends back at 0, and frame 615 is halfway
  // through the next run.
  ExpectValuesAt(probe, {{30, 1.0f}, {60, 0.0f}, {90, 1.0f}, {600, 0.0f}, {615, 0.5f}});
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(tween.CompletedLoops(), 20);
  tween.Kill();
  // The count is taken after the kill, so a single later write would show up.
  const int writes = probe.writes;
  world->StepFrames(10);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(probe.writes, writes);
  EXPECT_EQ(probe.completions, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
  // Two runs of 2 s with yoyo end where they began, so completing this tween jumps to 0 although
  // it is still in its first, forward run.
  Probe finite;
  Tween tween = FloatTween(owner, finite, 0.0f, 1.0f, 2.0f).SetLoops(2, LoopType::Yoyo);
  Probe endless;
  Tween loop = FloatTween(owner, endless, 0.0f, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  world->StepFrames(40); // endless: in its second (backward) run
  tween.Kill(true);
  loop.Kill(true);
  // The tween has already ended, so completing it again must not call the completion a second
  // time.
  tween.Kill(true);
  EXPECT_FLOAT_EQ(finite.value, 0.0f); // the end of the last (backward) run
  EXPECT_FLOAT_EQ(endless.value, 0.0f);
  EXPECT_EQ(finite.completions, 1);
  EXPECT_EQ(endless.completions, 1);
  world->StepFrames(5);
  EXPECT_EQ(finite.completions, 1);
}

TEST_F(TweenTest, DelayWaitsBeforeTheStartValueIsReadAndTheTweenBegins) {
  // The getter reads this variable, so changing it during the delay shows when the start value is
  // taken.
  float value = 2.0f;
  std::vector<float> seen;
  int completions = 0;
  world->Tweens()
      .To(
          owner, [&value] { return value; }, 4.0f, 0.5f,
          [&](const float& v) {
            value = v;
            seen.push_back(v);
          })
      .SetDelay(0.25f)
      .OnComplete([&] { ++completions; });
  world->StepFrames(10);
  value = 1.0f; // changed during the delay: the tween starts from here
  world->StepFrames(4);
  EXPECT_TRUE(seen.empty());
  world->Step(); // frame 15: the delay is over, the start value is written
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0], 1.0f);
  world->StepFrames(15);
  // 15 of 30 steps after the delay, the value is halfway from 1 to 4, at 2.5. Had the start been
  // read at creation, it would be 3.
  EXPECT_NEAR(value, 2.5f, 1e-4f);
  world->StepFrames(14);
  EXPECT_EQ(completions, 0);
  world->Step(); // frame 45 = (0.25 + 0.5) * 60
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(value, 4.0f);
}

TEST_F(TweenTest, KillByOwnerStopsOnlyThatObjectsTweens) {
  SceneObject& other = world->CreateObject("other");
  // Both tweens of the owner write into the same probe, so the frozen value proves that neither of
  // them goes on.
  Probe mine, theirs;
  Tween a = FloatTween(owner, mine, 0.0f, 1.0f, 1.0f);
  FloatTween(owner, mine, 0.0f, 1.0f, 1.0f);
  Tween b = FloatTween(other, theirs, 0.0f, 1.0f, 1.0f);
  world->StepFrames(10);
  // The return value is the number of tweens ended. Their completions are not called.
  EXPECT_EQ(world->Tweens().KillByOwner(&owner), 2);
  const float frozen = mine.value;
  world->StepFrames(60);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FLOAT_EQ(mine.value, frozen);
  EXPECT_EQ(mine.completions, 0);
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(theirs.completions, 1);
}

TEST_F(TweenTest, DestroyedOwnerEndsItsTweensAtTheEndOfTheFrame) {
  SceneObject& child = world->CreateObject("child", &owner);
  Probe probe, childProbe;
  Tween tween = FloatTween(owner, probe, 0.0f, 1.0f, 1.0f);
  // The child is destroyed together with its parent, so its tween has to end although only the
  // owner is passed to Destroy.
  Tween childTween = FloatTween(child, childProbe, 0.0f, 1.0f, 1.0f);
  world->StepFrames(5);
  world->Destroy(owner);
  EXPECT_TRUE(tween.IsActive()); // still alive until the frame's destruction step
  world->Step();
  EXPECT_EQ(probe.writes, 6); // the tween step of the last frame still ran
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(childTween.IsActive());
  world->StepFrames(60);
  EXPECT_EQ(probe.writes, 6);
  EXPECT_EQ(probe.completions + childProbe.completions, 0);
}

TEST_F(TweenTest, ComponentOwnerEndsItsTweensWhenDestroyedAloneAndDeadOwnersAreRefused) {
  struct Fader : Component {};
  Fader& fader = owner.AddComponent<Fader>();
  int writes = 0;
  int completions = 0;
  Tween tween =
      world->Tweens().Progress(fader, 1.0f, [&](float) { ++writes; }).OnComplete([&] { ++completions; });
  Tween objectTween = world->Tweens().Progress(owner, 1.0f, [](float) {});
  world->StepFrames(2);
  // Removes the component alone; its object lives on, and so does the tween owned by the object.
  world->Destroy(fader);
  world->Step();
  EXPECT_FALSE(tween.IsActive()); // at once, not only at the next tween step
  tween.Kill(true);               // must not reach the dead component
  world->StepFrames(3);
  // Two steps before the destruction and one in the same frame, since components are removed after
  // the tween step. The completing kill on the ended tween adds nothing.
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(objectTween.IsActive());

  SceneObject& doomed = world->CreateObject("doomed");
  world->DestroyImmediate(doomed);
  EXPECT_FALSE(world->Tweens().Progress(doomed, 1.0f, [](float) {}).IsActive());
}

TEST_F(TweenTest, CallbacksMayKillTweensAndDestroyTheirOwnerDuringTheStep) {
  SceneObject& victim = world->CreateObject("victim");
  Probe killer, killed, bystander;
  // The order of creation matters: this tween steps before the victim's, so in frame 5 the
  // victim's tween is gone before its turn and keeps 4 writes.
  FloatTween(owner, killer, 0.0f, 1.0f, 0.5f).OnStep([&] {
    if (world->Frame() == 5)
      world->DestroyImmediate(victim);
    if (world->Frame() == 6)
      world->Tweens().KillByOwner(&owner);
  });
  FloatTween(victim, killed, 0.0f, 1.0f, 0.5f);
  FloatTween(world->CreateObject("bystander"), bystander, 0.0f, 1.0f, 0.5f);
  world->StepFrames(30);
  // The value is written before the step callback runs, so the sixth write still counts in the
  // frame in which the tween kills itself.
  EXPECT_EQ(killer.writes, 6);
  EXPECT_EQ(killed.writes, 4); // ended before its step in frame 5
  EXPECT_EQ(bystander.completedAt, 30);
  EXPECT_EQ(killer.completions + killed.completions, 0);
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndEndsOnlyItsTween) {
  Probe other;
  // The setter throws at its first write. The error has to stay within this tween, so the other
  // one, stepped in the same frame, still completes.
  Tween failing =
      world->Tweens().Progress(owner, 1.0f, [](float) { throw std::runtime_error("bad setter"); });
  FloatTween(owner, other, 0.0f, 1.0f, 0.5f);
  world->StepFrames(30);
  EXPECT_FALSE(failing.IsActive());
  EXPECT_TRUE(log->Contains("Tween failed: bad setter"));
  EXPECT_EQ(other.completions, 1);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
  Probe probe;
  Tween tween = FloatTween(owner, probe, 0.0f, 1.0f, 0.5f);
  world->StepFrames(15);
  world->Tweens().PauseByOwner(&owner);
  world->StepFrames(100);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_FLOAT_EQ(probe.value, 0.5f);
  tween.Play();
  world->StepFrames(15);
  // 15 steps before the pause, 100 paused and 15 after it: the pause moves the completion from
  // frame 30 to 130.
  EXPECT_EQ(probe.completedAt, 130);
}

TEST_F(TweenTest, TransformHelpersMoveScaleAndTurnTheirObject) {
  Transform& t = owner.GetTransform();
  // The x of the start position equals that of the target, so it should stay at 1 while y moves; a
  // tween that started from the origin would show up here.
  t.SetLocalPosition({1, 0, 0});
  TweenLocalPosition(owner, {1, 2, 0}, 0.5f).SetEase(Ease::InOutSine);
  TweenLocalScale(owner, {3, 3, 3}, 0.5f);
  SceneObject& spinner = world->CreateObject("spinner");
  spinner.GetTransform().SetLocalEulerAngles({0, 30, 0});
  // A full turn ends in the orientation it started from, so blending between the two end rotations
  // would not move at all. The angle itself has to be tweened.
  Tween spin = TweenRotateBy(spinner, {0, 1, 0}, 360.0f, 4.0f).SetEase(Ease::InOutSine);
  SceneObject& turner = world->CreateObject("turner");
  TweenLocalRotation(turner, QuatFromEuler({0, 90, 0}), 0.5f);
  SceneObject& rolled = world->CreateObject("rolled");
  // Halfway to 270 degrees is 135. A blend along the shortest arc would turn the other way by 90
  // degrees and be at -45.
  TweenLocalEulerAngles(rolled, {0, 0, 270}, 0.5f);

  world->StepFrames(15);
  EXPECT_NEAR(t.LocalPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(t.LocalPosition().x, 1.0f, 1e-6f);
  EXPECT_NEAR(t.LocalScale().x, 2.0f, 1e-4f);
  EXPECT_NEAR(turner.GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_NEAR(rolled.GetTransform().LocalEulerAngles().z, 135.0f, 1e-3f); // per-angle blend, not shortest arc
  world->StepFrames(15);
  EXPECT_NEAR(t.LocalPosition().y, 2.0f, 1e-6f);
  EXPECT_NEAR(t.LocalScale().z, 3.0f, 1e-6f);
  EXPECT_NEAR(turner.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(rolled.GetTransform().LocalEulerAngles().z, 270.0f, 1e-3f);

  // InOutSine at 0.25 is about 0.146, which adds some 52.7 degrees to the 30 the spinner started
  // with.
  world->StepFrames(30); // 1 s: a quarter of the time, InOutSine(0.25) of the turn, towards positive yaw
  EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().y, 30.0f + 360.0f * Evaluate(Ease::InOutSine, 0.25f),
              1e-2f);
  world->StepFrames(60); // 2 s: half of the full turn
  EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().y, 210.0f, 1e-2f);
  // 240 frames in all are the full 4 s. The angle reads 30 again, not 390, because it is taken
  // back from the rotation.
  world->StepFrames(120);
  EXPECT_FALSE(spin.IsActive());
  EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().y, 30.0f, 1e-2f);
}

TEST_F(TweenTest, WorldPositionTweenFollowsTheParent) {
  SceneObject& parent = world->CreateObject("parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  SceneObject& child = world->CreateObject("child", &parent);
  // The target is given in world space. With the parent at x = 10, the child's local position must
  // end at (0, 0, 4).
  TweenPosition(child, {10, 0, 4}, 0.5f);
  TweenRotation(child, QuatFromEuler({0, 180, 0}), 0.5f);
  world->StepFrames(30);
  EXPECT_NEAR(glm::length(child.GetTransform().LocalPosition() - glm::vec3(0, 0, 4)), 0.0f, 1e-5f);
  EXPECT_NEAR(child.GetTransform().EulerAngles().y, 180.0f, 1e-2f);
}

TEST_F(TweenTest, ColourTweenBlendsEveryChannel) {
  glm::vec4 colour{0.0f};
  // Half of the second has passed after 30 steps, so each channel is at the mean of its ends: blue
  // goes from 0 to 0.5 and reads 0.25. Alpha is blended like the others.
  world->Tweens().Value(owner, glm::vec4(1, 0, 0, 0), {0, 1, 0.5f, 1}, 1.0f,
                        [&](const glm::vec4& c) { colour = c; });
  world->StepFrames(30);
  EXPECT_NEAR(glm::length(colour - glm::vec4(0.5f, 0.5f, 0.25f, 0.5f)), 0.0f, 1e-5f);
}

} // namespace
} // namespace velmora::engine
