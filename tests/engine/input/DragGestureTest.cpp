/*
 * Feeds hand-made touch frames to a drag gesture and checks what it reports after each one. An
 * Update call stands for one frame, and the gesture remembers its finger and start point between
 * calls, so the order of frames matters. One test takes a single finger from press to release; the
 * other adds a second finger and lets the first disappear.
 */
#include "engine/input/DragGesture.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::engine {
namespace {

using Phase = TouchPhase;

TEST(DragGesture, ReportsStartCurrentDeltaAndEnd) {
  // With a threshold of 10, the move to (505, 500) is 5 from the start and stays a press; (505,
  // 530) is about 30.4 away and becomes a drag.
  DragGesture drag(10.0f);
  drag.Update(std::vector<Touch>{{4, {500, 500}, {}, Phase::Began}});
  EXPECT_TRUE(drag.Pressed());
  EXPECT_FALSE(drag.Dragging());
  EXPECT_EQ(drag.FingerId(), 4);

  drag.Update(std::vector<Touch>{{4, {505, 500}, {5, 0}, Phase::Moved}});
  EXPECT_FALSE(drag.Dragging()) << "inside the threshold";
  EXPECT_EQ(drag.Delta(), glm::vec2(5, 0));

  drag.Update(std::vector<Touch>{{4, {505, 530}, {0, 30}, Phase::Moved}});
  EXPECT_TRUE(drag.DragBegan());
  EXPECT_TRUE(drag.Dragging());
  // The start stays where the finger went down, not where the threshold was crossed.
  EXPECT_EQ(drag.Start(), glm::vec2(500, 500));
  EXPECT_EQ(drag.Current(), glm::vec2(505, 530));

  drag.Update(std::vector<Touch>{{4, {505, 530}, {}, Phase::Stationary}});
  EXPECT_FALSE(drag.DragBegan());
  EXPECT_EQ(drag.Delta(), glm::vec2(0, 0));

  drag.Update(std::vector<Touch>{{4, {505, 560}, {0, 30}, Phase::Ended}});
  EXPECT_TRUE(drag.Released());
  EXPECT_TRUE(drag.WasDrag());
  EXPECT_FALSE(drag.Pressed());
  EXPECT_EQ(drag.End(), glm::vec2(505, 560));
  EXPECT_EQ(drag.Delta(), glm::vec2(0, 30)); // the release frame still reports its movement

  drag.Update({});
  EXPECT_FALSE(drag.Released());
}

TEST(DragGesture, FollowsTheFirstFingerOnly) {
  DragGesture drag;
  drag.Update(std::vector<Touch>{{0, {100, 100}, {}, Phase::Began}});
  drag.Update(std::vector<Touch>{{0, {100, 100}, {}, Phase::Stationary}, {1, {900, 900}, {}, Phase::Began}});
  drag.Update(
      std::vector<Touch>{{0, {100, 100}, {}, Phase::Stationary}, {1, {950, 900}, {50, 0}, Phase::Moved}});
  EXPECT_FALSE(drag.Dragging());
  EXPECT_EQ(drag.Current(), glm::vec2(100, 100));
  drag.Update(std::vector<Touch>{{1, {950, 900}, {}, Phase::Stationary}}); // finger 0 vanished
  // A finger missing from the frame counts as released even without an Ended phase, and its last
  // known position becomes the end.
  EXPECT_TRUE(drag.Released());
  EXPECT_FALSE(drag.WasDrag());
  EXPECT_EQ(drag.End(), glm::vec2(100, 100));
}

} // namespace
} // namespace velmora::engine
