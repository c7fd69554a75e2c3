/*
 * Anchors poses to a detected table and to a free-standing object, then moves the table, disables
 * the manager or resets the session to see which anchors follow, stay or go. The fixture first
 * brings the table into view and lets detection finish, so each test starts with its plane.
 * AttachAnchor gives its anchor at once, while changes made through ar or the session are checked
 * after a Step.
 */
#include "ARSceneFixture.h"
#include "engine/ar/ARAnchor.h"
#include "engine/ar/ARPlane.h"

namespace velmora::engine {
namespace {

using testing::CameraAt;
using testing::Near;

class ARAnchorManagerTest : public testing::ARSceneFixture {
protected:
  ARAnchorManagerTest() {
    ar->SetCameraPose(CameraAt({0, 1.6f, 1.2f}, {90, 0, 0})); // above the table
    // Planes are reported on the 31st frame, after 0.5 s in view. With fewer frames the table
    // pointer would be null.
    world->StepFrames(31);
    table = PlaneOn("Table");
  }
  // Each test asserts this itself, because a fatal gtest assertion cannot be used in a
  // constructor.
  ARPlane* table = nullptr;
};

TEST_F(ARAnchorManagerTest, AnchorOnAPlaneFollowsIt) {
  ASSERT_NE(table, nullptr);
  const Pose pose{{0.1f, 0.75f, 1.3f}, sim::RotationFromEuler({0, 45, 0})};
  ARAnchor* anchor = anchors->AttachAnchor(table, pose);
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->PlaneId(), table->GetTrackableId());
  EXPECT_EQ(anchor->GetTrackingState(), TrackingState::Tracking);
  EXPECT_TRUE(Near(anchor->GetTransform().Position(), pose.position));
  // A monument placed under the anchor rides along.
  SceneObject& monument = world->CreateObject("Monument07");
  // The anchor's yaw of 45 degrees turns about the vertical, so the local offset of 0.1 stays
  // straight up in the world.
  monument.SetParent(&anchor->Object(), false);
  monument.GetTransform().SetLocalPosition({0, 0.1f, 0});

  world->StepFrames(3);
  EXPECT_TRUE(Near(anchor->GetTransform().Position(), pose.position)); // nothing moved yet

  ASSERT_TRUE(ar->MoveSurface("Table", {0.3f, 0.8f, 1.2f}));
  world->Step();
  // The anchor moves by the table's shift: (0.1, 0.75, 1.3) becomes (0.4, 0.8, 1.3), and the
  // monument ends 0.1 above it.
  EXPECT_TRUE(Near(anchor->GetTransform().Position(), pose.position + glm::vec3(0.3f, 0.05f, 0)));
  EXPECT_TRUE(Near(monument.GetTransform().Position(), pose.position + glm::vec3(0.3f, 0.15f, 0)));
  EXPECT_TRUE(Near(table->Center(), PlaneOn("Table")->Center()));
}

TEST_F(ARAnchorManagerTest, DisabledManagerNeitherAttachesNorMovesAnchors) {
  ASSERT_NE(table, nullptr);
  ARAnchor* anchor = anchors->AttachAnchor(table, {{0, 0.75f, 1.2f}, {1, 0, 0, 0}});
  ASSERT_NE(anchor, nullptr);
  anchors->SetEnabled(false);
  EXPECT_EQ(anchors->AttachAnchor(table, {{0, 0.75f, 1.2f}, {1, 0, 0, 0}}), nullptr);
  ar->MoveSurface("Table", {0.3f, 0.75f, 1.2f});
  world->Step();
  EXPECT_TRUE(Near(anchor->GetTransform().Position(), {0, 0.75f, 1.2f}));
  EXPECT_EQ(anchors->AttachAnchor(nullptr, {}), nullptr);
}

TEST_F(ARAnchorManagerTest, ResetDropsPlaneAnchorsButKeepsTheObjectsOfFreeOnes) {
  ASSERT_NE(table, nullptr);
  // Held by Ref because the reset destroys the anchor's object; a Ref then tests false, where a
  // plain pointer would dangle.
  const Ref<ARAnchor> onPlane = anchors->AttachAnchor(table, {{0, 0.75f, 1.2f}, {1, 0, 0, 0}});
  ASSERT_TRUE(onPlane);
  SceneObject& statue = world->CreateObject("Statue");
  statue.GetTransform().SetPosition({1, 0, 1});
  auto& free = statue.AddComponent<ARAnchor>(); // anchors the object where it stands
  EXPECT_NE(free.GetTrackableId(), kInvalidTrackableId);
  EXPECT_EQ(free.PlaneId(), kInvalidTrackableId);
  const TrackableId firstId = free.GetTrackableId();

  session->Reset();
  world->Step();
  EXPECT_FALSE(onPlane); // its object went with the anchor
  EXPECT_TRUE(statue.IsAlive());
  // The free anchor is registered again with the fresh session, where its object stands.
  EXPECT_NE(free.GetTrackableId(), kInvalidTrackableId);
  // A new id shows that the anchor was registered again and did not just keep its old, stale id.
  EXPECT_NE(free.GetTrackableId(), firstId);
  EXPECT_TRUE(Near(free.GetPose().position, {1, 0, 1}));

  // Destroying an anchor's component takes the anchor out of the session.
  const TrackableId id = free.GetTrackableId();
  // Only the component is destroyed, not the statue. The id was copied beforehand, as the
  // component cannot be read after the Step.
  world->Destroy(free);
  world->Step();
  EXPECT_EQ(ar->FindAnchor(id), nullptr);
}

} // namespace
} // namespace velmora::engine
