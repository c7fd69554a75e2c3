/*
 * Drives SwipeGesture with made-up touch frames and checks when a stroke counts as a swipe and
 * which way it went. Flick plays a whole one-finger stroke through Update and gathers the answer
 * of Swiped frame by frame, after which the same gesture object can be asked for its Direction and
 * Travel. The tests for two fingers and for a cancelled touch call Update by hand, because Flick
 * can only end a stroke normally.
 */
#include "engine/input/SwipeGesture.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::engine {
namespace {

using Phase = TouchPhase;

// Feeds one finger from `from` to `to` in a straight line over `frames` frames at 60 fps; returns whether
// a swipe came out, and leaves the gesture to inspect.
bool Flick(SwipeGesture& swipe, glm::vec2 from, glm::vec2 to, int frames, double startTime = 10.0) {
  bool swiped = false;
  glm::vec2 last = from;
  for (int i = 0; i <= frames; ++i) {
    // The loop sends frames + 1 updates, so the last one lands exactly on `to`. `frames` must be
    // positive, since 0 would compute 0 / 0. A stroke of 12 frames lasts 12 / 60 = 0.2 s.
    const glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
    const Phase phase = i == 0 ? Phase::Began : i == frames ? Phase::Ended : Phase::Moved;
    swipe.Update(std::vector<Touch>{{3, at, i == 0 ? glm::vec2(0.0f) : at - last, phase}},
                 startTime + i / 60.0);
    last = at;
    // Keeps a swipe seen in any frame, whichever update reported it.
    swiped = swiped || swipe.Swiped();
  }
  return swiped;
}

TEST(SwipeGesture, DirectionAndThresholds) {
  struct Case {
    const char* name;
    glm::vec2 from, to;
    int frames;
    bool swiped;
    SwipeDirection direction;
  };
  // Defaults: at least 100 px within at most 1 s.
  const Case cases[] = {
      {"left", {800, 1200}, {300, 1200}, 12, true, SwipeDirection::Left},
      {"right", {300, 1200}, {800, 1250}, 12, true, SwipeDirection::Right},
      {"up (screen y grows upwards)", {540, 600}, {560, 1400}, 12, true, SwipeDirection::Up},
      {"down", {540, 1400}, {500, 600}, 12, true, SwipeDirection::Down},
      {"diagonal goes by the longer axis", {500, 500}, {700, 750}, 12, true, SwipeDirection::Up},
      {"exactly the minimum distance", {500, 500}, {600, 500}, 6, true, SwipeDirection::Right},
      {"too short", {500, 500}, {599, 500}, 6, false, SwipeDirection::Left},
      {"exactly the longest duration", {800, 1200}, {300, 1200}, 60, true, SwipeDirection::Left},
      {"too slow", {800, 1200}, {300, 1200}, 61, false, SwipeDirection::Left},
  };
  // The limits are inclusive: 60 frames last exactly 1 s and pass, 61 do not. The diagonal travels
  // (200, 250), so y decides and it counts as Up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwipeGesture swipe;
    EXPECT_EQ(Flick(swipe, c.from, c.to, c.frames), c.swiped);
    // Rows that expect no swipe hold Left only as a filler.
    if (c.swiped) {
      EXPECT_EQ(swipe.Direction(), c.direction);
      EXPECT_NEAR(swipe.Travel().x, c.to.x - c.from.x, 1e-3f);
    }
  }
}

TEST(SwipeGesture, SettingsChangeTheThresholds) {
  SwipeGesture strict(SwipeSettings{300.0f, 0.25, 1});
  EXPECT_FALSE(Flick(strict, {0, 0}, {250, 0}, 6));  // long enough for the defaults only
  EXPECT_FALSE(Flick(strict, {0, 0}, {400, 0}, 20)); // a third of a second is too slow
  // 400 px in 0.2 s meets both limits. It also shows that the two refused strokes before it leave
  // nothing behind in the gesture.
  EXPECT_TRUE(Flick(strict, {0, 0}, {400, 0}, 12));
}

TEST(SwipeGesture, FingerSharingTheScreenWithAnotherDoesNotSwipe) {
  SwipeGesture swipe;
  swipe.Update(std::vector<Touch>{{0, {800, 1200}, {}, Phase::Began}, {1, {100, 100}, {}, Phase::Began}},
               0.0);
  // The second finger lifts first, so the gesture has to remember it until the remaining finger
  // ends its 500 px stroke.
  swipe.Update(
      std::vector<Touch>{{0, {500, 1200}, {-300, 0}, Phase::Moved}, {1, {100, 100}, {}, Phase::Ended}}, 0.1);
  swipe.Update(std::vector<Touch>{{0, {300, 1200}, {-200, 0}, Phase::Ended}}, 0.2);
  EXPECT_FALSE(swipe.Swiped()) << "part of a two-finger gesture";
  // The next single-finger flick is a swipe again.
  EXPECT_TRUE(Flick(swipe, {800, 1200}, {300, 1200}, 6, 1.0));
}

TEST(SwipeGesture, CancelledTouchDoesNotSwipe) {
  SwipeGesture swipe;
  swipe.Update(std::vector<Touch>{{0, {800, 1200}, {}, Phase::Began}}, 0.0);
  // 500 px in 0.1 s is within the default limits, so only the Canceled phase prevents a swipe.
  swipe.Update(std::vector<Touch>{{0, {300, 1200}, {-500, 0}, Phase::Canceled}}, 0.1);
  EXPECT_FALSE(swipe.Swiped());
}

} // namespace
} // namespace velmora::engine
