/*
 * Plays small JSON timelines on a director and checks what the tracks do to a child object and
 * which signals are raised. The world advances in steps of 1/60 s, so frame counts translate
 * directly into timeline seconds. Normal playback, jumps and pauses are told apart by the
 * playhead, the child's state and a list of the signals received. Malformed timelines are tested
 * at parsing, before a world object is involved.
 */
#include "engine/PlayableDirector.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace velmora::engine {
namespace {

class PlayableDirectorTest : public testing::WorldFixture {
protected:
  // Target has to exist before the director is added, because a track whose object is missing is
  // already reported by the time this returns. Signals are stored as "receiver.method@frame", so a
  // test can check the moment as well as the name.
  PlayableDirector& Build(const char* json) {
    root = &world->CreateObject("Root");
    target = &world->CreateObject("Target", root);
    auto director = PlayableDirector::FromJson(nlohmann::json::parse(json), TemplateContext{});
    auto& added = static_cast<PlayableDirector&>(root->AddComponent(std::move(director)));
    added.SignalRaised.Subscribe([this](const std::string& receiver, const std::string& method) {
      signals.push_back(receiver + "." + method + "@" + std::to_string(world->Frame()));
    });
    return added;
  }
  // Both objects belong to the world; the pointers are set by Build and are null until then.
  SceneObject* root = nullptr;
  SceneObject* target = nullptr;
  std::vector<std::string> signals;
};

// The scale grows from 0 to 2 over one second, so at any time within the timeline it is twice the
// playhead.
constexpr const char* kTimeline = R"({"duration": 1.0, "playOnAwake": false,
  "signals": [{"time": 0.5, "receiver": "Effects", "method": "Hold"}],
  "tracks": [{"target": "Target", "property": "scale",
              "keys": [{"time": 0.0, "value": [0, 0, 0]}, {"time": 1.0, "value": [2, 2, 2]}]},
             {"target": "Target", "property": "active",
              "keys": [{"time": 0.0, "value": true}, {"time": 0.75, "value": false}]}]})";

TEST_F(PlayableDirectorTest, TracksFollowTheClockAndPlaybackEndsAtTheDuration) {
  PlayableDirector& director = Build(kTimeline);
  director.Play();
  // 15 frames are 0.25 s, which gives a scale of 0.5. After 30 more the playhead is at 0.75, the
  // time of the key that switches the target off.
  world->StepFrames(15);
  EXPECT_NEAR(director.Time(), 0.25, 1e-6);
  EXPECT_NEAR(target->GetTransform().LocalScale().x, 0.5f, 1e-5f);
  EXPECT_TRUE(target->ActiveSelf());
  world->StepFrames(30);
  EXPECT_FALSE(target->ActiveSelf()) << "an active key holds from its time on";
  // 75 frames would be 1.25 s; the playhead stops at the duration of 1.0 instead of running past
  // it.
  world->StepFrames(30);
  EXPECT_DOUBLE_EQ(director.Time(), 1.0);
  EXPECT_FALSE(director.IsPlaying());
  EXPECT_FLOAT_EQ(target->GetTransform().LocalScale().x, 2.0f);
}

TEST_F(PlayableDirectorTest, SignalsFireWhenPassedButNotWhenJumpedOver) {
  PlayableDirector& director = Build(kTimeline);
  const std::int64_t start = world->Frame();
  director.Play();
  world->StepFrames(40);
  ASSERT_EQ(signals.size(), 1u);
  EXPECT_EQ(signals[0], "Effects.Hold@" + std::to_string(start + 30));

  director.SetTime(0.1);
  EXPECT_NEAR(target->GetTransform().LocalScale().x, 0.2f, 1e-5f) << "a jump applies the tracks at once";
  // Jumps from 0.1 to 0.9 across the signal at 0.5, which must stay silent. The steps after it run
  // on to the end without passing the signal.
  director.SetTime(0.9);
  world->StepFrames(10);
  EXPECT_EQ(signals.size(), 1u);
}

TEST_F(PlayableDirectorTest, PauseHoldsThePlayheadUntilResumed) {
  PlayableDirector& director = Build(kTimeline);
  int paused = 0;
  director.Paused.Subscribe([&](PlayableDirector&) { ++paused; });
  director.Play();
  world->StepFrames(6);
  director.Pause();
  // Pausing twice raises the Paused event once.
  director.Pause();
  world->StepFrames(20);
  EXPECT_NEAR(director.Time(), 0.1, 1e-6);
  EXPECT_EQ(paused, 1);
  director.Resume();
  world->StepFrames(6);
  EXPECT_NEAR(director.Time(), 0.2, 1e-6);
}

TEST_F(PlayableDirectorTest, ATrackOnAMissingObjectIsLoggedAndTheRestPlays) {
  PlayableDirector& director = Build(R"({"duration": 1.0,
    "tracks": [{"target": "Nowhere", "property": "active", "keys": [{"time": 0, "value": false}]},
               {"target": "Target", "property": "scale", "keys": [{"time": 0, "value": [3, 3, 3]}]}]})");
  EXPECT_TRUE(log->Contains("Timeline track target not found on Root: \"Nowhere\""));
  director.Play();
  world->Step();
  EXPECT_FLOAT_EQ(target->GetTransform().LocalScale().x, 3.0f);
}

// In order: an unknown property, a scale with one number, an active key that is not a boolean, and
// a duration given as text.
TEST_F(PlayableDirectorTest, MalformedTimelinesAreRefused) {
  for (const char* bad :
       {R"({"tracks": [{"target": "T", "property": "colour", "keys": []}]})",
        R"({"tracks": [{"target": "T", "property": "scale", "keys": [{"time": 0, "value": [1]}]}]})",
        R"({"tracks": [{"target": "T", "property": "active", "keys": [{"time": 0, "value": 1}]}]})",
        R"({"duration": "long"})"})
    EXPECT_THROW(PlayableDirector::FromJson(nlohmann::json::parse(bad), TemplateContext{}),
                 std::invalid_argument)
        << bad;
}

} // namespace
} // namespace velmora::engine
