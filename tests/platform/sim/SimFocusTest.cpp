/*
 * Queued focus changes are handed out one per frame; a change equal to the last queued state is
 * dropped, and HasFocus turns over only once ReadFrame delivers the change.
 */
#include "platform/sim/SimFocus.h"

#include <gtest/gtest.h>

namespace velmora::sim {
namespace {

TEST(SimFocusTest, ChangesArriveOneAFrameAndRepeatsAreDropped) {
  SimFocus focus;
  focus.Queue(true); // already focused: not a change
  focus.Queue(false);
  focus.Queue(false);
  focus.Queue(true);
  EXPECT_EQ(focus.QueuedChanges(), 2u);

  EXPECT_TRUE(focus.HasFocus());
  EXPECT_EQ(focus.ReadFrame(), false);
  EXPECT_FALSE(focus.HasFocus());
  EXPECT_EQ(focus.ReadFrame(), true);
  EXPECT_EQ(focus.ReadFrame(), std::nullopt);
  EXPECT_TRUE(focus.HasFocus());
}

} // namespace
} // namespace velmora::sim
