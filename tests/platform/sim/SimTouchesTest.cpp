/*
 * Queues touch frames and checks what the application would read, one frame at a time. SimTouches
 * remembers the last position of each finger that is down and works out the movement from it,
 * whatever delta the input carried. A finger that is down but missing from a frame is reported as
 * stationary, also when the queue is empty. Ended or canceled fingers appear in that frame and are
 * then forgotten.
 */
#include "platform/sim/SimTouches.h"

#include <gtest/gtest.h>

namespace velmora::sim {
namespace {

using platform::Touch;
using platform::TouchPhase;

// The result points into the vector passed in, so it is valid only while that vector lives.
// Looking up by id keeps the tests independent of the order of fingers.
const Touch* Finger(const std::vector<Touch>& frame, int id) {
  for (const auto& touch : frame) {
    if (touch.fingerId == id) {
      return &touch;
    }
  }
  return nullptr;
}

TEST(SimTouchesTest, DeltaIsTheMovementSinceTheFingersLastFrame) {
  SimTouches touches;
  touches.QueueFrame({{0, {100, 200}, TouchPhase::Began}});
  touches.QueueFrame({{0, {110, 195}, TouchPhase::Moved}});
  touches.QueueFrame({{0, {130, 195}, TouchPhase::Moved}});
  touches.QueueFrame({{0, {135, 190}, TouchPhase::Ended}});

  // Each value is this position minus the one before: (110, 195) - (100, 200) = (10, -5). The
  // frame in which the finger lifts has a delta too.
  const std::vector<glm::vec2> expectedDeltas = {{0, 0}, {10, -5}, {20, 0}, {5, -5}};
  for (const auto& expected : expectedDeltas) {
    auto frame = touches.ReadFrame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].delta, expected);
  }
  EXPECT_FALSE(touches.AnyFingerDown());
  EXPECT_TRUE(touches.ReadFrame().empty());
}

TEST(SimTouchesTest, FingersFromAnotherInputGetTheirDeltaFromTheScreen) {
  SimTouches touches;
  // A window's mouse gives no deltas; a wrong one must not leak through.
  touches.QueueFingers({{0, {100, 200}, {7, 7}, TouchPhase::Began}, {1, {300, 200}, {}, TouchPhase::Began}});
  // Finger 1 is left out although it is still down, so the frame read later must contain it as
  // stationary.
  touches.QueueFingers({{0, {110, 195}, {}, TouchPhase::Moved}});
  ASSERT_EQ(touches.QueuedFrames(), 2u);

  const auto began = touches.ReadFrame();
  ASSERT_EQ(began.size(), 2u);
  EXPECT_EQ(Finger(began, 0)->delta, glm::vec2(0, 0));
  const auto moved = touches.ReadFrame();
  ASSERT_NE(Finger(moved, 0), nullptr);
  EXPECT_EQ(Finger(moved, 0)->delta, glm::vec2(10, -5));
  EXPECT_EQ(Finger(moved, 0)->phase, TouchPhase::Moved);
  ASSERT_NE(Finger(moved, 1), nullptr);
  EXPECT_EQ(Finger(moved, 1)->phase, TouchPhase::Stationary);
}

TEST(SimTouchesTest, FingersDownAreReportedStationaryWhenTheScriptIsSilent) {
  SimTouches touches;
  touches.QueueFrame({{0, {100, 100}, TouchPhase::Began}, {1, {300, 100}, TouchPhase::Began}});
  touches.QueueFrame({{1, {320, 100}, TouchPhase::Moved}});

  // Takes the frame with both beginnings, so that the next read is the one where finger 0 is
  // missing.
  touches.ReadFrame();
  auto second = touches.ReadFrame();
  ASSERT_EQ(second.size(), 2u);
  ASSERT_NE(Finger(second, 0), nullptr);
  EXPECT_EQ(Finger(second, 0)->phase, TouchPhase::Stationary);
  EXPECT_EQ(Finger(second, 0)->position, glm::vec2(100, 100));
  EXPECT_EQ(Finger(second, 0)->delta, glm::vec2(0, 0));
  EXPECT_EQ(Finger(second, 1)->delta, glm::vec2(20, 0));

  // The queue ran dry: both fingers stay where they were.
  auto third = touches.ReadFrame();
  ASSERT_EQ(third.size(), 2u);
  EXPECT_EQ(Finger(third, 1)->position, glm::vec2(320, 100));
  EXPECT_EQ(Finger(third, 1)->phase, TouchPhase::Stationary);

  touches.QueueFrame({{0, {90, 100}, TouchPhase::Canceled}, {1, {320, 100}, TouchPhase::Ended}});
  // The canceled finger moved from x = 100 to 90 and still reports that step. The temporary frame
  // lives until the end of this statement, so the pointer into it is good here.
  EXPECT_EQ(Finger(touches.ReadFrame(), 0)->delta, glm::vec2(-10, 0));
  EXPECT_TRUE(touches.ReadFrame().empty());
}

TEST(SimTouchesTest, ANewFingerStartsWithoutDelta) {
  SimTouches touches;
  touches.QueueFrame({{0, {10, 10}, TouchPhase::Began}});
  touches.QueueFrame({{0, {10, 10}, TouchPhase::Ended}});
  touches.QueueFrame({{0, {500, 500}, TouchPhase::Began}});
  // A finger the script moves without a began has no earlier position either.
  touches.QueueFrame({{0, {500, 500}, TouchPhase::Ended}, {3, {50, 50}, TouchPhase::Moved}});
  touches.ReadFrame();
  touches.ReadFrame();
  // Finger 0 is back after it ended at (10, 10). A position kept from then would give (490, 490)
  // instead of zero.
  EXPECT_EQ(touches.ReadFrame()[0].delta, glm::vec2(0, 0));
  EXPECT_EQ(Finger(touches.ReadFrame(), 3)->delta, glm::vec2(0, 0));
  EXPECT_EQ(touches.QueuedFrames(), 0u);
}

} // namespace
} // namespace velmora::sim
