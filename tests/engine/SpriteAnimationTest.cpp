/*
 * Checks which sprite an animation shows in each world frame, and when it starts, loops and stops.
 * Helpers build a three-frame animation that records its events and step the world to given
 * offsets after the start. Timing is counted in whole world frames at 60 per second, so a rate of
 * 10 holds each sprite for 6 of them. A template entry and an animation without frames cover the
 * two other ways of setting one up.
 */
#include "engine/SpriteAnimation.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace velmora::engine {
namespace {

class SpriteAnimationTest : public testing::WorldFixture {
protected:
  // The callbacks are subscribed with the animation as owner, so they end together with it.
  SpriteAnimation& Make(int loops) {
    SpriteAnimation& animation = world->CreateObject("logo").AddComponent<SpriteAnimation>(
        std::vector<std::string>{"a", "b", "c"}, 10.0f, loops);
    animation.FrameChanged.Subscribe(animation, [this](int index) { changes.push_back(index); });
    animation.Finished.Subscribe(animation, [this] { ++finished; });
    return animation;
  }
  // Steps to each world frame of the table and checks the frame shown there.
  void ExpectFramesAt(const SpriteAnimation& animation, std::int64_t start,
                      const std::vector<std::pair<std::int64_t, int>>& table) {
    // Offsets must be in ascending order: the world only steps forward, and an earlier offset
    // would be checked against the current frame.
    for (const auto& [offset, index] : table) {
      while (world->Frame() < start + offset)
        world->Step();
      EXPECT_EQ(animation.CurrentIndex(), index) << "frame " << offset << " after Play";
    }
  }

  std::vector<int> changes;
  int finished = 0;
};

TEST_F(SpriteAnimationTest, FramesAdvanceAtTheFrameRateAndAFiniteAnimationStopsOnItsLastFrame) {
  SpriteAnimation& animation = Make(2);
  world->StepFrames(4);
  animation.Play();
  EXPECT_EQ(animation.CurrentFrame(), "a");
  // 10 frames per second at 60 world frames per second: 6 world frames each.
  ExpectFramesAt(animation, 4, {{5, 0}, {6, 1}, {11, 1}, {12, 2}, {18, 0}, {30, 2}});
  // Two loops of 3 sprites at 6 frames each last 36 frames, so at offset 30 the last sprite has
  // just appeared and is still playing.
  EXPECT_TRUE(animation.IsPlaying());
  EXPECT_EQ(finished, 0);
  ExpectFramesAt(animation, 4, {{36, 2}, {100, 2}});
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_EQ(animation.CurrentFrame(), "c");
  EXPECT_EQ(finished, 1);
  // Play itself reports the first sprite. Finishing reports no further change, because the last
  // sprite stays.
  EXPECT_EQ(changes, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST_F(SpriteAnimationTest, EndlessAnimationWrapsAndStopHoldsTheFrame) {
  SpriteAnimation& animation = Make(-1);
  animation.Play(); // before its first frame step: plays from then on
  world->Step();
  const std::int64_t start = world->Frame();
  EXPECT_TRUE(animation.IsPlaying());
  // One run is 18 frames: offset 180 is the start of the eleventh run, and 192 is 12 frames into
  // it, at sprite 2.
  ExpectFramesAt(animation, start, {{18, 0}, {24, 1}, {180, 0}, {192, 2}});
  animation.Stop();
  world->StepFrames(30);
  EXPECT_EQ(animation.CurrentIndex(), 2);
  EXPECT_EQ(finished, 0);
}

TEST_F(SpriteAnimationTest, TemplateEntryResolvesFramesAgainstItsFolderAndPlaysOnStart) {
  EXPECT_TRUE(world->Components().Contains("SpriteAnimation"));
  // At 30 sprites per second each one lasts 2 world frames. The file names have no folder; it
  // comes from the second argument of FromJson.
  const auto data = nlohmann::json::parse(R"({"name": "Logo", "components": [
      {"type": "SpriteAnimation", "frames": ["logo_0.png", "logo_1.png"], "frameRate": 30, "loops": 10,
       "playOnStart": true}]})");
  SceneObject* logo = world->Instantiate(Template::FromJson(data, "bundle"));
  ASSERT_NE(logo, nullptr);
  auto* animation = logo->GetComponent<SpriteAnimation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->Frames(), (std::vector<std::string>{"bundle/logo_0.png", "bundle/logo_1.png"}));
  EXPECT_EQ(animation->Loops(), 10);
  world->Step(); // first frame step: starts
  EXPECT_TRUE(animation->IsPlaying());
  world->StepFrames(2);
  EXPECT_EQ(animation->CurrentFrame(), "bundle/logo_1.png");
  // This reaches 39 frames after the start, the last one still playing; the next step makes it 40.
  world->StepFrames(37); // 10 loops of 2 frames at 30 per second: 40 world frames after the start
  EXPECT_TRUE(animation->IsPlaying());
  world->Step();
  EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(SpriteAnimationTest, NoFramesShowsNothingAndDoesNotPlay) {
  // Added without arguments, the animation has an empty frame list, so Play has nothing to start.
  SpriteAnimation& animation = world->CreateObject("empty").AddComponent<SpriteAnimation>();
  world->Step();
  animation.Play();
  world->StepFrames(10);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_EQ(animation.CurrentFrame(), "");
}

} // namespace
} // namespace velmora::engine
