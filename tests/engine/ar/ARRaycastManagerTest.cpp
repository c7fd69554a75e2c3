/*
 * Casts rays at planes that the simulated room yields once the phone has looked down at them. The
 * tests set a camera pose, step the world 31 frames so that planes exist, then cast from a screen
 * point or along a world-space ray. Results land in a hits vector that is reused between casts, so
 * its contents after a miss matter as much as the return value.
 */
#include "ARSceneFixture.h"
#include "engine/ar/ARPlane.h"
#include "engine/physics/Physics.h"

namespace velmora::engine {
namespace {

using testing::CameraAt;
using testing::Near;

using ARRaycastManagerTest = testing::ARSceneFixture;

TEST_F(ARRaycastManagerTest, ScreenCentreHitsTheFloorBelow) {
  ar->SetCameraPose(CameraAt({0, 1.4f, 0}, {90, 0, 0})); // straight down
  world->StepFrames(31);
  ARPlane* floor = PlaneOn("Floor");
  ASSERT_NE(floor, nullptr);
  std::vector<ARRaycastHit> hits;
  // The point is the middle of the fixture's 1080 x 2400 screen, so the ray follows the camera
  // axis and the 1.4 m eye height is the distance.
  ASSERT_TRUE(raycasts->Raycast(glm::vec2(540, 1200), hits));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 1.4f, 1e-4f);
  EXPECT_TRUE(Near(hits[0].pose.position, {0, 0, 0}));
  EXPECT_EQ(hits[0].trackableId, floor->GetTrackableId());
  EXPECT_EQ(hits[0].plane, floor);

  // A point on the floor the camera has not seen lies outside the polygon.
  EXPECT_FALSE(raycasts->Raycast(Ray{{2.8f, 1.0f, -2.8f}, {0, -1, 0}}, hits));
  EXPECT_TRUE(hits.empty());
}

TEST_F(ARRaycastManagerTest, HitsAreNearestFirstWithTheirPlanes) {
  ar->SetCameraPose(CameraAt({0, 1.6f, 1.2f}, {90, 0, 0})); // above the table
  world->StepFrames(31);
  std::vector<ARRaycastHit> hits;
  ASSERT_TRUE(raycasts->Raycast(Ray{{0.1f, 5.0f, 1.2f}, {0, -1, 0}}, hits));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].plane, PlaneOn("Table"));
  // The ray starts at height 5 and the table top lies at 0.75, so 5 - 0.75 = 4.25; the floor at 0
  // gives 5.
  EXPECT_NEAR(hits[0].distance, 4.25f, 1e-4f);
  EXPECT_EQ(hits[1].plane, PlaneOn("Floor"));
  EXPECT_NEAR(hits[1].distance, 5.0f, 1e-4f);

  // The plane objects' colliders answer physics ray casts the same way.
  const auto physical = Physics::RaycastAll(*world, Ray{{0.1f, 5.0f, 1.2f}, {0, -1, 0}});
  ASSERT_EQ(physical.size(), 2u);
  EXPECT_EQ(physical[0].object, &PlaneOn("Table")->Object());
  EXPECT_EQ(physical[1].object, &PlaneOn("Floor")->Object());
}

TEST_F(ARRaycastManagerTest, DisabledManagerHitsNothing) {
  ar->SetCameraPose(CameraAt({0, 1.4f, 0}, {90, 0, 0}));
  world->StepFrames(31);
  std::vector<ARRaycastHit> hits;
  raycasts->SetEnabled(false);
  EXPECT_FALSE(raycasts->Raycast(glm::vec2(540, 1200), hits));
  raycasts->SetEnabled(true);
  EXPECT_TRUE(raycasts->Raycast(glm::vec2(540, 1200), hits));
  session->SetEnabled(false);
  EXPECT_FALSE(raycasts->Raycast(glm::vec2(540, 1200), hits));
  // The successful cast above refilled the vector, so a disabled session has to clear it too.
  EXPECT_TRUE(hits.empty());
}

} // namespace
} // namespace velmora::engine
