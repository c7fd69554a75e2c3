/*
 * Follows a marker in the simulated room from detection to loss, through the tracked-image
 * components and the change events. The fixture here extends the shared AR scene with a reference
 * library and a recorder that appends each event batch to a list. The tests aim the camera or
 * force a marker state, step the world, then read the batches by index, so the number of steps
 * taken decides which index holds what.
 */
#include "ARSceneFixture.h"
#include "engine/ar/ARTrackedImage.h"

namespace velmora::engine {
namespace {

using testing::CameraAt;
using testing::Near;

class ARTrackedImageManagerTest : public testing::ARSceneFixture {
protected:
  // The base constructor has already built the scene, so the image manager exists here. The room
  // holds a marker for Monument05 but none for Monument07, so one image at most can be found.
  ARTrackedImageManagerTest() {
    images->SetReferenceLibrary({{"Monument05", {0.12f, 0.12f}}, {"Monument07", {0.1f, 0.1f}}});
    images->trackedImagesChanged.Subscribe(
        [this](const ARTrackedImagesChangedEventArgs& args) { events.push_back(args); });
  }
  // The marker is 0.4 m ahead and 1.4 - 0.751 = 0.649 m below, about 58 degrees down, so a pitch
  // of 60 puts it near the view axis.
  void LookAtMarker() { ar->SetCameraPose(CameraAt({0.2f, 1.4f, 0.8f}, {60, 0, 0})); }
  void LookAway() { ar->SetCameraPose(CameraAt({0.2f, 1.4f, 0.8f}, {0, 180, 0})); }

  std::vector<ARTrackedImagesChangedEventArgs> events;
};

TEST_F(ARTrackedImageManagerTest, MarkerInViewIsAddedThenUpdatedEveryFrame) {
  LookAway();
  world->StepFrames(3);
  EXPECT_TRUE(events.empty());
  LookAtMarker();
  world->Step();
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0].added.size(), 1u);
  ARTrackedImage* image = events[0].added[0];
  EXPECT_EQ(image->ReferenceImageName(), "Monument05");
  EXPECT_EQ(image->GetReferenceImage().size, glm::vec2(0.12f));
  EXPECT_EQ(image->Size(), glm::vec2(0.12f));
  EXPECT_EQ(image->GetTrackingState(), TrackingState::Tracking);
  EXPECT_TRUE(Near(image->GetPose().position, {0.2f, 0.751f, 1.2f}));
  EXPECT_TRUE(Near(image->GetTransform().Position(), {0.2f, 0.751f, 1.2f}));
  EXPECT_TRUE(Near(image->GetTransform().Up(), {0, 1, 0})); // the printed face looks up
  EXPECT_EQ(images->trackables(), std::vector<ARTrackedImage*>{image});
  EXPECT_EQ(images->GetTrackedImage(image->GetTrackableId()), image);

  world->StepFrames(2);
  // One batch came from the adding frame and one from each of the two frames after it: 1 + 2 = 3.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].updated, std::vector<ARTrackedImage*>{image});

  LookAway();
  world->Step();
  EXPECT_EQ(image->GetTrackingState(), TrackingState::Limited);
  // Batches up to and including the frame that lost the marker are dropped, so what follows counts
  // the later frames alone.
  events.clear();
  world->StepFrames(2);
  EXPECT_TRUE(events.empty()); // nothing to tell while the marker stays lost
}

TEST_F(ARTrackedImageManagerTest, ForcedStatesReachTheComponents) {
  // With the camera turned away, tracking can come only from the forced state.
  LookAway();
  ar->ForceMarkerState("Monument05", TrackingState::Tracking);
  world->Step();
  ASSERT_EQ(events.size(), 1u);
  ARTrackedImage* image = events[0].added.at(0);
  EXPECT_EQ(image->GetTrackingState(), TrackingState::Tracking);
  ar->ForceMarkerState("Monument05", TrackingState::None);
  world->Step();
  ASSERT_EQ(events.size(), 2u);
  // Losing the state entirely is reported as an update, not a removal, and the component stays
  // alive to be read.
  EXPECT_EQ(events[1].updated, std::vector<ARTrackedImage*>{image});
  EXPECT_EQ(image->GetTrackingState(), TrackingState::None);
}

TEST_F(ARTrackedImageManagerTest, DisabledManagerStopsImageTracking) {
  images->SetEnabled(false);
  EXPECT_FALSE(ar->ImageTrackingEnabled());
  LookAtMarker();
  world->StepFrames(3);
  EXPECT_TRUE(events.empty());
  images->SetEnabled(true);
  EXPECT_EQ(ar->ReferenceLibrary().size(), 2u); // enabling again keeps the library
  world->Step();
  ASSERT_EQ(events.size(), 1u);
  ARTrackedImage* found = events[0].added.at(0);
  // The Ref turns false when its target is destroyed. The raw pointer is kept for comparing
  // addresses and must not be dereferenced after the reset.
  const Ref<ARTrackedImage> image = found;

  session->Reset();
  world->Step();
  EXPECT_EQ(events[1].removed, std::vector<ARTrackedImage*>{found});
  EXPECT_FALSE(image); // destroyed at the end of that frame; found again as a new one
  EXPECT_EQ(images->trackables().size(), 1u);
}

} // namespace
} // namespace velmora::engine
