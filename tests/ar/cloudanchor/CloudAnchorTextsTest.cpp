/*
 * Checks the wording shown during cloud-anchor work, through functions that need no running world:
 * hints from the camera's position or the tracking state, ages of records, and the cleaning and
 * splitting of typed ids. Inputs sit close to the points where the answer changes, so a moved
 * limit fails here.
 */
#include "ar/cloudanchor/CloudAnchorGuidance.h"
#include "ar/cloudanchor/ResolveMenuManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using Guidance = CloudAnchorGuidance;

TEST(CloudAnchorGuidanceTest, FromWhereTheCameraStands) {
  const glm::vec3 anchor(3.5f, 0.75f, 0.0f);
  struct Case {
    glm::vec3 camera;
    const char* expected;
  };
  // The last two cases bracket the top-view limit: the camera is 1.65 above the anchor in both,
  // and 1.0 across gives about 59°, 0.9 about 61°.
  const Case cases[] = {
      {{3.5f, 1.05f, -0.25f}, Guidance::kTooClose},      // 0.39 m
      {{3.5f, 1.3f, -4.0f}, Guidance::kTooFar},          // 4.04 m
      {{3.5f, 2.0f, -0.3f}, Guidance::kTopView},         // 1.29 m, 76° above
      {{3.5f, 1.3f, -1.0f}, Guidance::kCaptureAllSides}, // 1.14 m, 29° above
      {{2.5f, 2.4f, 0.0f}, Guidance::kCaptureAllSides},  // 59° above: still from the side
      {{2.6f, 2.4f, 0.0f}, Guidance::kTopView},          // 61° above
  };
  for (const Case& c : cases)
    EXPECT_STREQ(Guidance::ForCamera(c.camera, anchor), c.expected)
        << c.camera.x << ", " << c.camera.y << ", " << c.camera.z;
}

TEST(CloudAnchorGuidanceTest, NotTrackingReasons) {
  using Reason = platform::NotTrackingReason;
  EXPECT_EQ(Guidance::ForTracking(Reason::None), "");
  EXPECT_EQ(Guidance::ForTracking(Reason::Initializing), "Tracking is being initialized.");
  EXPECT_EQ(Guidance::ForTracking(Reason::InsufficientLight), "Too dark. Try moving to a well-lit area.");
  EXPECT_EQ(Guidance::ForTracking(Reason::Unsupported), "Tracking lost reason is not supported.");
  // A reason without a sentence of its own falls back to its name.
  EXPECT_EQ(Guidance::ForTracking(Reason::CameraUnavailable), "Not tracking reason: CameraUnavailable");
}

TEST(ResolveMenuTest, AgesOfRecords) {
  struct Case {
    std::chrono::system_clock::duration age;
    const char* text;
  };
  // Ages are cut to whole units, not rounded: 59 min 59 s is still 59m. A negative age, from a
  // record stamped ahead of the clock, reads as new.
  const Case cases[] = {{0s, "Just now"},         {59s, "Just now"}, {60s, "1m ago"},
                        {59min + 59s, "59m ago"}, {60min, "1h ago"}, {23h + 59min, "23h ago"},
                        {-5s, "Just now"}};
  for (const Case& c : cases)
    EXPECT_EQ(ResolveMenuManager::FormatAge(c.age), c.text);
}

TEST(ResolveMenuTest, TypedIdsKeepTheAllowedCharactersAndSplitAtCommas) {
  // Dropped characters don't separate ids: the semicolon and newline vanish, so "ca 02" and "x"
  // join into "ca02x".
  EXPECT_EQ(ResolveMenuManager::AllowedIdCharacters("ca-01_AB, ca 02;\n\"x\""), "ca-01_AB,ca02x");
  // Empty pieces between or after commas are skipped.
  EXPECT_EQ(ResolveMenuManager::SplitIds("a,,b-1,"), (std::vector<std::string>{"a", "b-1"}));
  EXPECT_TRUE(ResolveMenuManager::SplitIds("").empty());
  EXPECT_TRUE(ResolveMenuManager::SplitIds(",").empty());
}

} // namespace
} // namespace velmora
