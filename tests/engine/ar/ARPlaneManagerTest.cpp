/*
 * Runs the plane manager against a simulated session and checks that its plane objects and
 * planesChanged events keep step with the provider's planes. The fixture copies the arguments of
 * each event into a list; the tests step the world through the 0.5 s that detection takes, then
 * change the camera, a surface or the manager's state and read the next event. Events carry plain
 * ARPlane pointers, so tests in which planes are destroyed keep a Ref or an id for use afterwards.
 */
#include "ARSceneFixture.h"
#include "engine/Template.h"
#include "engine/ar/ARPlane.h"
#include "engine/physics/PlanePolygonCollider.h"
#include "engine/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace velmora::engine {
namespace {

using testing::CameraAt;
using testing::Near;

// Calls back from its every-frame step, to see what the frame's earlier steps did.
class FrameProbe : public Component {
public:
  std::function<void()> onFrame;

protected:
  void OnFrame() override {
    // Calling an empty std::function throws, and the component exists before its creator assigns
    // the callback.
    if (onFrame)
      onFrame();
  }
};

class ARPlaneManagerTest : public testing::ARSceneFixture {
protected:
  ARPlaneManagerTest() {
    // The lists are copied to be read after the Step. Pointers in removed may refer to destroyed
    // planes by then, so they serve for comparison only.
    planes->planesChanged.Subscribe([this](const ARPlanesChangedEventArgs& args) { events.push_back(args); });
  }
  std::vector<ARPlanesChangedEventArgs> events;
};

TEST_F(ARPlaneManagerTest, PlanesChangedTellsAddedThenUpdated) {
  std::vector<std::string> order;
  planes->planesChanged.Subscribe([&](const ARPlanesChangedEventArgs&) { order.push_back("planesChanged"); });
  // Frames before the first plane are left out, so the first two entries of order come from the
  // frame in which planes appear. The callback holds references to locals, so the world must not
  // be stepped after the test body ends.
  world->CreateObject("probe").AddComponent<FrameProbe>().onFrame = [&] {
    if (!planes->trackables().empty())
      order.push_back("frame");
  };

  world->StepFrames(30);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(planes->trackables().empty());
  world->Step(); // 0.5 s in view
  ASSERT_EQ(events.size(), 1u);
  ARPlane* floor = PlaneOn("Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_NE(std::find(events[0].added.begin(), events[0].added.end(), floor), events[0].added.end());
  EXPECT_TRUE(events[0].updated.empty());
  // Within the frame, the notification comes before the every-frame steps.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "planesChanged");
  EXPECT_EQ(order[1], "frame");

  // The plane object mirrors the provider's plane.
  const platform::PlaneData* data = ar->FindPlane(floor->GetTrackableId());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(floor->Alignment(), PlaneAlignment::Horizontal);
  EXPECT_EQ(floor->Boundary(), data->boundary);
  EXPECT_EQ(floor->Extents(), data->extents);
  EXPECT_TRUE(Near(floor->GetTransform().Position(), data->center.position));
  EXPECT_EQ(floor->Object().Name(), "ARPlane " + std::to_string(data->id));
  auto* collider = floor->Object().GetComponent<PlanePolygonCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->Points(), data->boundary);
  EXPECT_NE(floor->Object().GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(planes->GetPlane(data->id), floor);

  // Turning shows more of the floor: the same plane object, updated with a larger outline.
  const glm::vec2 extentsBefore = floor->Extents();
  ar->SetCameraPose(CameraAt({0, 1.4f, 0}, {60, 90, 0}));
  world->Step();
  ASSERT_EQ(events.size(), 2u);
  // The turn may bring other surfaces into view, so added need not be empty; the floor just must
  // not be announced a second time.
  EXPECT_TRUE(events[1].added.empty() ||
              std::find(events[1].added.begin(), events[1].added.end(), floor) == events[1].added.end());
  EXPECT_NE(std::find(events[1].updated.begin(), events[1].updated.end(), floor), events[1].updated.end());
  EXPECT_GT(floor->Extents().x, extentsBefore.x);
  // The collider pointer was fetched before the turn, so this also shows that the same collider
  // was refitted and not replaced.
  EXPECT_EQ(collider->Points(), floor->Boundary());
}

TEST_F(ARPlaneManagerTest, ResetRemovesPlaneObjects) {
  world->StepFrames(31);
  // A copy, because the manager's own list is empty after the reset has been handled.
  const std::vector<ARPlane*> found = planes->trackables();
  ASSERT_FALSE(found.empty());
  const Ref<ARPlane> floor = PlaneOn("Floor");
  session->Reset();
  bool aliveDuringEvent = false;
  // Subscribed after Reset and still called: the removal is announced in the next Step, not inside
  // Reset. Listeners may still read the removed planes during the event.
  planes->planesChanged.Subscribe([&](const ARPlanesChangedEventArgs& args) {
    aliveDuringEvent = !args.removed.empty() && floor.Get() != nullptr;
  });
  world->Step();
  // The first event added the planes, the second removed them.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].removed, found);
  EXPECT_TRUE(aliveDuringEvent);
  EXPECT_FALSE(floor); // destroyed at the end of that frame
  EXPECT_TRUE(planes->trackables().empty());
  EXPECT_EQ(planes->TrackableCount(), 0);
}

TEST_F(ARPlaneManagerTest, DisabledManagerDetectsNothingAndCatchesUpWhenEnabled) {
  planes->SetEnabled(false);
  EXPECT_FALSE(ar->PlaneDetectionEnabled());
  // About twice the time detection takes, so an empty result comes from the disabled manager and
  // not from too short a wait.
  world->StepFrames(60);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(planes->trackables().empty());
  planes->SetEnabled(true);
  EXPECT_TRUE(ar->PlaneDetectionEnabled());
  // Gives detection its full 31 frames again, counted from the moment of enabling.
  world->StepFrames(31);
  ARPlane* floor = PlaneOn("Floor");
  ASSERT_NE(floor, nullptr);

  // A change while disabled is not announced; enabling again brings the plane up to date at once.
  planes->SetEnabled(false);
  events.clear();
  ASSERT_TRUE(ar->MoveSurface("Floor", {0, 0.1f, 0}));
  world->Step();
  EXPECT_TRUE(events.empty());
  planes->SetEnabled(true);
  // One Step is enough here: the floor is already known, so its new height arrives as an update
  // without another detection period.
  world->Step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(std::find(events[0].updated.begin(), events[0].updated.end(), floor), events[0].updated.end());
  EXPECT_NEAR(floor->GetTransform().Position().y, 0.1f, 1e-5f);
}

TEST_F(ARPlaneManagerTest, TrackablesCanBeHiddenAndPlanesDestroyedFromOutsideComeBack) {
  world->StepFrames(31);
  ASSERT_GE(planes->trackables().size(), 2u); // floor and table
  // Switches the own flag of each plane object, which is why ActiveSelf is checked. The planes
  // stay in trackables while hidden.
  planes->SetTrackablesActive(false);
  for (ARPlane* plane : planes->trackables())
    EXPECT_FALSE(plane->Object().ActiveSelf());
  planes->SetTrackablesActive(true);
  for (ARPlane* plane : planes->trackables())
    EXPECT_TRUE(plane->Object().ActiveSelf());

  // The application may destroy plane objects itself; a later update of the plane makes a new object.
  const TrackableId id = PlaneOn("Floor")->GetTrackableId();
  // The id is read first because it stays valid for lookups after the plane object is gone.
  world->Destroy(PlaneOn("Floor")->Object());
  world->Step();
  EXPECT_EQ(planes->GetPlane(id), nullptr);
  events.clear();
  // Turning enlarges the floor's outline, which the provider reports as an update. The manager has
  // no object for that id any more, so it makes one and announces it as added.
  ar->SetCameraPose(CameraAt({0, 1.4f, 0}, {60, 90, 0}));
  world->Step();
  ASSERT_EQ(events.size(), 1u);
  ARPlane* again = planes->GetPlane(id);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(std::find(events[0].added.begin(), events[0].added.end(), again), events[0].added.end());
}

TEST_F(ARPlaneManagerTest, PlaneTemplateBringsItsOwnLook) {
  // Has to be set before the planes are found, since the objects are made from it at that moment.
  planes->planePrefab = Template::FromJson(nlohmann::json::parse(R"({
    "name": "PlaneVisual",
    "components": [ { "type": "ARPlane" }, { "type": "LineRenderer" } ],
    "children": [ { "name": "Outline" } ] })"));
  world->StepFrames(31);
  ARPlane* floor = PlaneOn("Floor");
  ASSERT_NE(floor, nullptr);
  // The template already holds an ARPlane, and the manager uses that one and does not add a
  // second.
  EXPECT_EQ(floor->Object().GetComponents<ARPlane>().size(), 1u);
  EXPECT_NE(floor->Object().FindChild("Outline"), nullptr);
  EXPECT_EQ(floor->Object().GetComponent<MeshRenderer>(), nullptr); // the template chose none
  // The template lists no collider, yet the plane object has one with the plane's outline. The
  // missing renderer, by contrast, is not filled in.
  ASSERT_NE(floor->Object().GetComponent<PlanePolygonCollider>(), nullptr);
  EXPECT_EQ(floor->Object().GetComponent<PlanePolygonCollider>()->Points(), floor->Boundary());
}

TEST_F(ARPlaneManagerTest, WallsAreVerticalPlanes) {
  ar->SetCameraPose(CameraAt({0, 1.5f, 0}, {0, 0, 0}));
  world->StepFrames(31);
  ARPlane* wall = PlaneOn("Wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_TRUE(wall->IsVertical());
  // The camera looks along +Z, so the wall ahead faces back along -Z. The plane object's up axis
  // is the plane's normal, which makes it horizontal for a wall.
  EXPECT_TRUE(Near(wall->Normal(), {0, 0, -1}));
  EXPECT_TRUE(Near(wall->GetTransform().Up(), {0, 0, -1}));
}

} // namespace
} // namespace velmora::engine
