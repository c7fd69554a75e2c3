/*
 * Drives the simulated AR provider frame by frame and checks the planes, raycasts, anchors,
 * tracked images and tracking states it reports. A test sets the camera or a switch, advances time
 * with Frames and then reads the provider's state and its change lists, which describe the latest
 * update; many requests take effect only at that update. SimARProviderTest supplies a small room
 * with a running session, and SimImageTrackingTest adds a library of reference images to it. The
 * later tests cover camera permission, loss of tracking and a failed session.
 */
#include "platform/sim/ar/SimARProvider.h"
#include "platform/sim/DeviceConfig.h"
#include "platform/sim/SimPermissions.h"
#include "platform/sim/ar/SimGeometry.h"

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velmora::sim {
namespace {

using platform::PlaneAlignment;
using platform::Pose;
using platform::TrackingState;

SimSurface Surface(std::string name, std::string kind, glm::vec3 center, glm::vec2 size, glm::vec3 normal) {
  SimSurface s;
  s.name = std::move(name);
  s.kind = std::move(kind);
  s.center = center;
  s.size = size;
  s.normal = normal;
  return s;
}

// Angles are in degrees: a positive x tips the view down and a positive y turns it right. {60, 0,
// 0} looks down at the floor ahead, {-80, 0, 0} looks up.
Pose CameraAt(glm::vec3 position, glm::vec3 euler) { return {position, RotationFromEuler(euler)}; }

// A small room: a 6 x 6 floor, a table top 0.75 m high in front and a wall 3 m ahead, with a marker on
// the table. The phone starts at eye height looking 60 degrees down at the floor in front of it.
class SimARProviderTest : public ::testing::Test {
protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // The world is completed before it is moved into the provider; afterwards the tests reach it
  // through World(). The session is enabled here, so time in view starts with a test's first
  // frame.
  SimARProviderTest() {
    SimWorld world;
    world.AddSurface(Surface("Floor", "floor", {0, 0, 0}, {6, 6}, {0, 1, 0}));
    world.AddSurface(Surface("Table", "table", {0, 0.75f, 1.2f}, {1.0f, 0.6f}, {0, 1, 0}));
    world.AddSurface(Surface("Wall", "wall", {0, 1.5f, 3.0f}, {6, 3}, {0, 0, -1}));
    SimMarker marker;
    marker.name = "Monument05";
    marker.surface = "Table";
    marker.center = {0.2f, 0.751f, 1.2f};
    marker.size = {0.1f, 0.1f};
    world.AddMarker(marker);
    world.SetStartCamera(CameraAt({0, 1.4f, 0}, {60, 0, 0}));
    ar = std::make_unique<SimARProvider>(std::move(world), SimARSettings{});
    ar->SetSessionEnabled(true);
  }

  // The frame number runs on between calls, so time never steps back within a test. Each time is
  // computed from the whole number, so rounding errors do not add up over many frames.
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      ar->Update(static_cast<double>(++frame_) * kFrame);
  }
  // Finds a plane by its geometry: its centre must lie within 0.1 mm of the surface's level and
  // its normal within about 2.6 degrees of the surface's. The floor at height 0 and the table at
  // 0.75 are told apart by level, the wall by its normal. The name must belong to a surface of the
  // world; null means that it has not been detected.
  const platform::PlaneData* PlaneOn(const char* surface) const {
    const SimSurface* s = ar->World().FindSurface(surface);
    for (const auto& plane : ar->Planes())
      if (std::abs(glm::dot(plane.center.position - s->center, s->normal)) < 1e-4f &&
          glm::dot(plane.Normal(), s->normal) > 0.999f)
        return &plane;
    return nullptr;
  }
  static float Area(const platform::PlaneData& plane) { return PolygonArea(plane.boundary); }

  std::unique_ptr<SimARProvider> ar;
  std::int64_t frame_ = 0;
};

TEST_F(SimARProviderTest, SurfaceBecomesAPlaneAfterHalfASecondInView) {
  Frames(30); // in view from the first frame: 29 frames = 0.483 s
  EXPECT_EQ(PlaneOn("Floor"), nullptr);
  Frames(1); // 0.5 s
  const platform::PlaneData* floor = PlaneOn("Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->alignment, PlaneAlignment::Horizontal);
  EXPECT_EQ(ar->PlaneChanges().added.front(), floor->id); // the table in front was found with it
  EXPECT_GE(floor->boundary.size(), 3u);
  EXPECT_GT(Area(*floor), 0.1f);
  // The boundary lies on the surface and the extents span it.
  glm::vec2 low(1e9f), high(-1e9f);
  for (const glm::vec2& p : floor->boundary) {
    low = glm::min(low, p);
    high = glm::max(high, p);
    // Boundary points are 2D in the plane's own frame, where y is the normal, so the second
    // coordinate goes to local z. The 6 x 6 floor reaches 3 m each way from its centre.
    const glm::vec3 world = floor->center.TransformPoint({p.x, 0, p.y});
    EXPECT_LE(std::abs(world.x), 3.0f + 1e-4f);
    EXPECT_LE(std::abs(world.z), 3.0f + 1e-4f);
  }
  // Extents are half sizes: a boundary from -1 to 2 along x would give 1.5.
  EXPECT_NEAR(floor->extents.x, (high.x - low.x) / 2, 1e-4f);
  EXPECT_NEAR(floor->extents.y, (high.y - low.y) / 2, 1e-4f);
  // The wall has not been in view (the camera looks down at the floor).
  EXPECT_EQ(PlaneOn("Wall"), nullptr);
}

// The first frame in view only starts the count, and so does the first one after a break. The 19
// steps before the break and the 10 after it make 29, or 0.483 s; one more step reaches the half
// second.
TEST_F(SimARProviderTest, OnlyTimeInViewCounts) {
  Frames(20);                                             // 19 frame steps in view
  ar->SetCameraPose(CameraAt({0, 1.4f, 0}, {-80, 0, 0})); // looking up at nothing
  Frames(60);
  // Those 60 frames last a full second, which would be enough for detection if time out of view
  // counted.
  EXPECT_TRUE(ar->Planes().empty());
  ar->SetCameraPose(CameraAt({0, 1.4f, 0}, {60, 0, 0}));
  Frames(11); // 10 more steps: 29 in all
  EXPECT_EQ(PlaneOn("Floor"), nullptr);
  Frames(1);
  EXPECT_NE(PlaneOn("Floor"), nullptr);
}

TEST_F(SimARProviderTest, PolygonGrowsAsMoreOfTheSurfaceIsSeen) {
  Frames(31);
  const float before = Area(*PlaneOn("Floor"));
  const platform::TrackableId id = PlaneOn("Floor")->id;
  Frames(5); // the same view adds nothing
  EXPECT_TRUE(ar->PlaneChanges().updated.empty());
  ar->SetCameraPose(CameraAt({0, 1.4f, 0}, {60, 90, 0})); // turn right
  Frames(1);
  // A plane that is already known grows at once, without another half second in view, and keeps
  // its id.
  EXPECT_EQ(ar->PlaneChanges().updated, std::vector<platform::TrackableId>{id});
  const float after = Area(*PlaneOn("Floor"));
  EXPECT_GT(after, before * 1.5f);
  // Turning back keeps what was seen.
  ar->SetCameraPose(CameraAt({0, 1.4f, 0}, {60, 0, 0}));
  Frames(1);
  // The outline gathers what has been seen so far, so the area may not fall when the camera turns
  // back.
  EXPECT_GE(Area(*PlaneOn("Floor")), after - 1e-4f);
  EXPECT_EQ(PlaneOn("Floor")->id, id);
}

TEST_F(SimARProviderTest, SurfacesSeenFromBehindOrOutOfRangeAreNotFound) {
  // From under the table its top faces away; the floor is still found.
  ar->SetCameraPose(CameraAt({0, 0.5f, 0.2f}, {10, 0, 0}));
  Frames(60);
  EXPECT_EQ(PlaneOn("Table"), nullptr);
  EXPECT_NE(PlaneOn("Floor"), nullptr);

  SimARSettings shortSight;
  shortSight.detectionRange = 1.0f; // the wall 3 m ahead is out of range
  // A copy of the room lets a second provider run with its own settings while the fixture's one
  // stays as it is.
  SimWorld world = ar->World();
  SimARProvider nearSighted(std::move(world), shortSight);
  nearSighted.SetSessionEnabled(true);
  nearSighted.SetCameraPose(CameraAt({0, 1.5f, 0}, {0, 0, 0}));
  for (int i = 1; i <= 60; ++i)
    nearSighted.Update(i * kFrame);
  // The wall is the only upright surface in the room, so the absence of a vertical plane means
  // that it was not found.
  for (const auto& plane : nearSighted.Planes())
    EXPECT_NE(plane.alignment, PlaneAlignment::Vertical);
}

TEST_F(SimARProviderTest, WallBecomesAVerticalPlaneFacingTheRoom) {
  // The camera looks level at the middle of the wall. The 31 frames are 30 steps, exactly the half
  // second needed.
  ar->SetCameraPose(CameraAt({0, 1.5f, 0}, {0, 0, 0}));
  Frames(31);
  const platform::PlaneData* wall = PlaneOn("Wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->alignment, PlaneAlignment::Vertical);
  EXPECT_NEAR(glm::dot(wall->Normal(), glm::vec3(0, 0, -1)), 1.0f, 1e-5f);
}

TEST_F(SimARProviderTest, ResetDropsEveryPlaneAndDetectionStartsAfresh) {
  Frames(31);
  // The ids are copied out because the reset empties the list of planes.
  std::vector<platform::TrackableId> before;
  for (const auto& plane : ar->Planes())
    before.push_back(plane.id);
  ASSERT_FALSE(before.empty());
  ar->ResetSession();
  // This frame carries out the reset, reports the removals and is also the first frame of the new
  // detection. The 29 that follow bring 29 steps, one short of the half second.
  Frames(1);
  EXPECT_TRUE(ar->Planes().empty());
  EXPECT_EQ(ar->PlaneChanges().removed, before);
  Frames(29);
  EXPECT_TRUE(ar->Planes().empty());
  Frames(1);
  ASSERT_NE(PlaneOn("Floor"), nullptr);
  EXPECT_EQ(std::count(before.begin(), before.end(), PlaneOn("Floor")->id), 0); // a new trackable
}

TEST_F(SimARProviderTest, NothingIsTrackedWhileTheSessionOrDetectionIsOff) {
  ar->SetSessionEnabled(false);
  // The pose is set while the session is off and is not followed yet. It is kept, though, and the
  // camera takes it once the session runs again.
  ar->SetCameraPose(CameraAt({1, 1.4f, 0}, {60, 0, 0}));
  Frames(60);
  EXPECT_TRUE(ar->Planes().empty());
  EXPECT_TRUE(ar->TrackedImages().empty());
  EXPECT_EQ(ar->CameraPose().position, ar->World().StartCamera().position); // the camera is not followed
  EXPECT_EQ(ar->CameraTrackingState(), TrackingState::None);
  EXPECT_TRUE(ar->RaycastFromScreen({540, 1200}).empty());
  // An anchor needs a running session too, so none is returned.
  EXPECT_FALSE(ar->AddAnchor({}));

  ar->SetSessionEnabled(true);
  ar->SetPlaneDetectionEnabled(false);
  Frames(60);
  EXPECT_TRUE(ar->Planes().empty());
  EXPECT_EQ(ar->CameraPose().position, glm::vec3(1, 1.4f, 0));
  ar->SetPlaneDetectionEnabled(true);
  Frames(30);
  EXPECT_TRUE(ar->Planes().empty()); // time with detection off does not count
  Frames(1);
  EXPECT_FALSE(ar->Planes().empty());
}

TEST_F(SimARProviderTest, RaycastHitsTheFloorInsideItsPolygonOnly) {
  ar->SetCameraPose(CameraAt({0, 1.4f, 0}, {90, 0, 0})); // straight down
  Frames(31);
  const platform::PlaneData* floor = PlaneOn("Floor");
  ASSERT_NE(floor, nullptr);
  // The middle of the 1080 x 2400 screen looks along the camera's axis, so the ray falls straight
  // from 1.4 m. The table starts 0.9 m further ahead, which leaves the floor as the only hit.
  const auto hits = ar->RaycastFromScreen({540, 1200});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 1.4f, 1e-4f);
  EXPECT_NEAR(glm::length(hits[0].pose.position - glm::vec3(0, 0, 0)), 0.0f, 1e-4f);
  EXPECT_EQ(hits[0].planeId, floor->id);
  EXPECT_EQ(hits[0].trackableId, floor->id);
  EXPECT_NEAR(glm::dot(hits[0].pose.Up(), glm::vec3(0, 1, 0)), 1.0f, 1e-5f);

  // Straight down from 2.5 m to the side: on the surface but not yet seen, so outside the polygon.
  EXPECT_TRUE(ar->Raycast({{2.5f, 1.0f, 0.0f}, {0, -1, 0}}).empty());
  // From below the floor, going up: the floor is not hit from behind.
  EXPECT_TRUE(ar->Raycast({{0, -1.0f, 0}, {0, 1, 0}}).empty());
}

TEST_F(SimARProviderTest, HitsAreSortedByDistance) {
  ar->SetCameraPose(CameraAt({0, 1.6f, 1.2f}, {90, 0, 0})); // above the table
  Frames(31);
  const platform::PlaneData* table = PlaneOn("Table");
  const platform::PlaneData* floor = PlaneOn("Floor");
  ASSERT_NE(table, nullptr);
  ASSERT_NE(floor, nullptr);
  // From 5 m up, the table top at 0.75 m is 4.25 m away and the floor 5 m. With a direction of
  // length 2, distances counted in multiples of it would be 2.125 and 2.5.
  const auto hits = ar->Raycast({{0, 5.0f, 1.2f}, {0, -2.0f, 0}}); // not unit: distances are in metres
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].planeId, table->id);
  EXPECT_NEAR(hits[0].distance, 4.25f, 1e-4f);
  EXPECT_EQ(hits[1].planeId, floor->id);
  EXPECT_NEAR(hits[1].distance, 5.0f, 1e-4f);
}

TEST_F(SimARProviderTest, ScreenPointsMapToRaysThroughTheFrustum) {
  const SimARSettings settings;
  // At a depth of 1 the view reaches this far up and down; multiplied by the aspect of 1080 / 2400
  // = 0.45, it gives the reach to each side.
  const float tanHalf = std::tan(glm::radians(settings.verticalFov) / 2);
  const float aspect = static_cast<float>(settings.screenWidth) / settings.screenHeight;
  for (const glm::vec3 euler : {glm::vec3(0, 0, 0), glm::vec3(30, 45, 0), glm::vec3(-20, 200, 15)}) {
    SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
    const Pose camera = CameraAt({1, 1.5f, -2}, euler);
    ar->SetCameraPose(camera);
    Frames(1);
    const auto centre = ar->ScreenPointToRay({540, 1200});
    EXPECT_NEAR(glm::length(centre.origin - camera.position), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(centre.direction, camera.Forward()), 1.0f, 1e-5f);
    // Top edge centre: half the vertical field of view above forward; right edge to the right.
    const glm::vec3 top = glm::inverse(camera.rotation) * ar->ScreenPointToRay({540, 2400}).direction;
    // The inverse camera rotation brings the ray into camera space, where z points forward.
    // Dividing by z gives the tangent of the angle whatever the ray's length.
    EXPECT_NEAR(top.y / top.z, tanHalf, 1e-4f);
    EXPECT_NEAR(top.x, 0.0f, 1e-5f);
    const glm::vec3 right = glm::inverse(camera.rotation) * ar->ScreenPointToRay({1080, 1200}).direction;
    EXPECT_NEAR(right.x / right.z, tanHalf * aspect, 1e-4f);
    // Screen coordinates start at the bottom left, so this ray must lean left and down.
    const glm::vec3 bottomLeft = glm::inverse(camera.rotation) * ar->ScreenPointToRay({0, 0}).direction;
    EXPECT_LT(bottomLeft.x, 0.0f);
    EXPECT_LT(bottomLeft.y, 0.0f);
  }
}

TEST_F(SimARProviderTest, AnchorsOnAPlaneFollowItsSurface) {
  ar->SetCameraPose(CameraAt({0, 1.6f, 1.2f}, {90, 0, 0}));
  Frames(31);
  const platform::PlaneData* table = PlaneOn("Table");
  ASSERT_NE(table, nullptr);
  const Pose at{{0.1f, 0.75f, 1.3f}, RotationFromEuler({0, 30, 0})};
  const auto anchor = ar->AttachAnchor(table->id, at);
  ASSERT_TRUE(anchor);
  EXPECT_EQ(anchor->planeId, table->id);
  // This anchor belongs to no plane and serves as the control: it must stay put when the table
  // moves. The quaternion is written with w first and means no rotation.
  const auto free = ar->AddAnchor({{0, 1, 0}, {1, 0, 0, 0}});
  ASSERT_TRUE(free);
  // No plane has this id, so nothing is attached.
  EXPECT_FALSE(ar->AttachAnchor(9999, at));
  Frames(1);
  // Both anchors are reported by the first update after they were made, in the order of their
  // creation.
  EXPECT_EQ(ar->AnchorChanges().added, (std::vector<platform::TrackableId>{anchor->id, free->id}));

  // Growth of the outline alone does not move anything.
  ar->SetCameraPose(CameraAt({0, 2.2f, 1.2f}, {90, 0, 0}));
  Frames(1);
  EXPECT_TRUE(ar->AnchorChanges().updated.empty());
  EXPECT_EQ(ar->FindAnchor(anchor->id)->pose.position, at.position);

  // The centre moves from (0, 0.75, 1.2) to (0.5, 0.8, 1.2), so the attached anchor must shift by
  // (0.5, 0.05, 0).
  ASSERT_TRUE(ar->MoveSurface("Table", {0.5f, 0.8f, 1.2f}));
  Frames(1);
  EXPECT_EQ(ar->AnchorChanges().updated, std::vector<platform::TrackableId>{anchor->id});
  EXPECT_EQ(ar->PlaneChanges().updated, std::vector<platform::TrackableId>{table->id});
  const Pose moved = ar->FindAnchor(anchor->id)->pose;
  EXPECT_NEAR(glm::length(moved.position - (at.position + glm::vec3(0.5f, 0.05f, 0))), 0.0f, 1e-5f);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(std::abs(glm::dot(moved.rotation, at.rotation)), 1.0f, 1e-5f);
  EXPECT_EQ(ar->FindAnchor(free->id)->pose.position, glm::vec3(0, 1, 0));

  // The second removal of the same id finds nothing and returns false.
  EXPECT_TRUE(ar->RemoveAnchor(free->id));
  EXPECT_FALSE(ar->RemoveAnchor(free->id));
  ar->ResetSession();
  Frames(1);
  // No update ran between the single removal and the reset, so one list reports both, with the
  // anchor that was removed first in front.
  EXPECT_EQ(ar->AnchorChanges().removed, (std::vector<platform::TrackableId>{free->id, anchor->id}));
  EXPECT_EQ(ar->FindAnchor(anchor->id), nullptr);
}

class SimImageTrackingTest : public SimARProviderTest {
protected:
  SimImageTrackingTest() {
    // The library gives 0.12 m where the marker in the room measures 0.1 m, so a test can tell
    // which size is reported. Monument07 has no marker in the room.
    ar->SetReferenceLibrary({{"Monument05", {0.12f, 0.12f}}, {"Monument07", {0.1f, 0.1f}}});
  }
  // The room holds a single marker, so the first tracked image is that marker; null means that it
  // has not been found yet.
  const platform::TrackedImageData* Image() const {
    const auto& images = ar->TrackedImages();
    return images.empty() ? nullptr : &images.front();
  }
  // Over the table, looking down at the marker (printed face up).
  void LookAtMarker() { ar->SetCameraPose(CameraAt({0.2f, 1.4f, 0.8f}, {60, 0, 0})); }
  // Same spot as LookAtMarker, but level and turned right round, so the marker lies behind the
  // camera.
  void LookAway() { ar->SetCameraPose(CameraAt({0.2f, 1.4f, 0.8f}, {0, 180, 0})); }
};

TEST_F(SimImageTrackingTest, MarkerInViewAndFacingIsTracked) {
  LookAway();
  Frames(5);
  EXPECT_EQ(Image(), nullptr);
  LookAtMarker();
  Frames(1);
  ASSERT_NE(Image(), nullptr);
  EXPECT_EQ(ar->TrackedImageChanges().added, std::vector<platform::TrackableId>{Image()->id});
  EXPECT_EQ(Image()->referenceImage.name, "Monument05");
  EXPECT_EQ(Image()->trackingState, TrackingState::Tracking);
  EXPECT_EQ(Image()->size, glm::vec2(0.12f)); // the library's printed size
  EXPECT_NEAR(glm::length(Image()->pose.position - glm::vec3(0.2f, 0.751f, 1.2f)), 0.0f, 1e-6f);
  Frames(1); // reported every frame while tracking
  EXPECT_EQ(ar->TrackedImageChanges().updated, std::vector<platform::TrackableId>{Image()->id});

  LookAway();
  Frames(1);
  // An image that goes out of view stays in the list as Limited and is not removed. The change is
  // reported once, and later frames add nothing.
  EXPECT_EQ(Image()->trackingState, TrackingState::Limited);
  EXPECT_EQ(ar->TrackedImageChanges().updated.size(), 1u);
  Frames(1);
  EXPECT_TRUE(ar->TrackedImageChanges().Empty()); // nothing new while lost

  // From below the table top the printed face turns away.
  ar->SetCameraPose(CameraAt({0.2f, 0.3f, 0.2f}, {-40, 0, 0}));
  Frames(1);
  EXPECT_EQ(Image()->trackingState, TrackingState::Limited);
}

// Forcing works both ways: a marker behind the camera can be tracked, and one in plain view can be
// lost. A name that no marker has returns false.
TEST_F(SimImageTrackingTest, ForcedStateOverridesWhatTheCameraSees) {
  LookAway();
  ASSERT_TRUE(ar->ForceMarkerState("Monument05", TrackingState::Tracking));
  EXPECT_FALSE(ar->ForceMarkerState("Monument99", TrackingState::Tracking));
  Frames(1);
  ASSERT_NE(Image(), nullptr);
  EXPECT_EQ(Image()->trackingState, TrackingState::Tracking);

  LookAtMarker();
  ar->ForceMarkerState("Monument05", TrackingState::None);
  Frames(1);
  EXPECT_EQ(Image()->trackingState, TrackingState::None);
  ar->ForceMarkerState("Monument05", TrackingState::Limited);
  Frames(1);
  EXPECT_EQ(Image()->trackingState, TrackingState::Limited);
  // An empty state lifts the override, and the camera decides again from the next frame on.
  ar->ForceMarkerState("Monument05", std::nullopt);
  Frames(1);
  EXPECT_EQ(Image()->trackingState, TrackingState::Tracking);
}

TEST_F(SimImageTrackingTest, OnlyLibraryMarkersAreTrackedAndOnlyWhileEnabled) {
  LookAtMarker();
  ar->SetImageTrackingEnabled(false);
  Frames(3);
  EXPECT_EQ(Image(), nullptr);
  ar->SetImageTrackingEnabled(true);
  // The marker is in view and tracking is on, but its name is not in this library, so it is not
  // reported.
  ar->SetReferenceLibrary({{"Monument07", {0.1f, 0.1f}}});
  Frames(3);
  EXPECT_EQ(Image(), nullptr);
  ar->SetReferenceLibrary({{"Monument05", {0.0f, 0.0f}}});
  Frames(1);
  ASSERT_NE(Image(), nullptr);
  EXPECT_EQ(Image()->size, glm::vec2(0.1f)); // no printed size in the library: the marker's own
  const platform::TrackableId id = Image()->id;
  ar->ResetSession();
  Frames(1);
  EXPECT_EQ(ar->TrackedImageChanges().removed, std::vector<platform::TrackableId>{id});
  // Unlike planes, images need no time in view, so the frame that reports the removal also finds
  // the marker again.
  ASSERT_NE(Image(), nullptr); // found again at once, as a new trackable
  EXPECT_NE(Image()->id, id);
}

// The marker (printed 0.12 m, so found up to 1.44 m away) lies face up at (0.2, 0.751, 1.2); the camera
// looks straight at it from a direction `elevation` degrees above the table, `distance` metres away.
TEST_F(SimImageTrackingTest, TrackedOnlyNearEnoughForItsSizeAndFacingWithin70Degrees) {
  struct Case {
    float distance;
    float elevation;
    TrackingState state;
  };
  // The distances 1.3 and 1.6 m lie on either side of the 1.44 m limit. An elevation of 25 degrees
  // is 65 degrees off the marker's normal, inside the limit of 70; 15 degrees is 75 off and
  // outside it.
  const Case cases[] = {
      {1.3f, 60.0f, TrackingState::Tracking}, {1.6f, 60.0f, TrackingState::Limited},
      {0.8f, 25.0f, TrackingState::Tracking}, {0.8f, 15.0f, TrackingState::Limited},
      {0.5f, 90.0f, TrackingState::Tracking},
  };
  // The marker is found once beforehand, so the cases that fail read as Limited instead of having
  // no image at all.
  LookAtMarker();
  Frames(1);
  ASSERT_NE(Image(), nullptr);
  const glm::vec3 marker(0.2f, 0.751f, 1.2f);
  for (const Case& c : cases) {
    const float up = glm::radians(c.elevation);
    // The camera stands on the near side of the marker: 1.3 m at 60 degrees is 1.126 m up and 0.65
    // m back. Tilting the view down by the same angle aims it at the marker.
    const glm::vec3 position = marker + c.distance * glm::vec3(0.0f, std::sin(up), -std::cos(up));
    ar->SetCameraPose(CameraAt(position, {std::min(c.elevation, 89.9f), 0, 0}));
    Frames(1);
    EXPECT_EQ(Image()->trackingState, c.state) << c.distance << " m at " << c.elevation << " degrees";
  }
}

TEST(SimImageNoiseTest, TrackedPoseJittersByMillimetresOnlyWhenAskedAndAlikeForOneSeed) {
  // Each run builds its own world and provider, so the poses depend on nothing but the two
  // arguments.
  const auto run = [](bool noise, unsigned seed) {
    SimWorld world;
    world.AddSurface(Surface("Table", "table", {0, 0.75f, 1.2f}, {1.0f, 0.6f}, {0, 1, 0}));
    SimMarker marker;
    marker.name = "Monument05";
    marker.center = {0.0f, 0.751f, 1.2f};
    world.AddMarker(marker);
    world.SetStartCamera(CameraAt({0.0f, 1.4f, 0.8f}, {60, 0, 0}));
    SimARSettings settings;
    settings.markerNoise = noise;
    settings.markerNoiseSeed = seed;
    SimARProvider ar(std::move(world), settings);
    ar.SetSessionEnabled(true);
    ar.SetReferenceLibrary({{"Monument05", {0.1f, 0.1f}}});
    // Positions and rotations, as glm compares those.
    std::pair<std::vector<glm::vec3>, std::vector<glm::quat>> poses;
    for (int frame = 1; frame <= 30; ++frame) {
      ar.Update(frame / 60.0);
      // A frame without an image adds no pose, so the 30 poses asserted below show that the marker
      // was tracked from the first frame on.
      if (!ar.TrackedImages().empty()) {
        poses.first.push_back(ar.TrackedImages().front().pose.position);
        poses.second.push_back(ar.TrackedImages().front().pose.rotation);
      }
    }
    return poses;
  };
  const auto still = run(false, 1);
  const auto noisy = run(true, 1);
  ASSERT_EQ(noisy.first.size(), 30u);
  // The poses are compared exactly: one seed must give the same jitter bit for bit, and another
  // seed must differ.
  EXPECT_EQ(noisy, run(true, 1));
  EXPECT_NE(noisy, run(true, 2));
  float largest = 0.0f;
  float turned = 0.0f;
  for (std::size_t i = 0; i < noisy.first.size(); ++i) {
    EXPECT_EQ(still.first[i], glm::vec3(0.0f, 0.751f, 1.2f));
    largest = std::max(largest, glm::length(noisy.first[i] - still.first[i]));
    // Multiplying by the inverse of the still rotation leaves only the turn that the noise added,
    // whose angle is then measured.
    turned = std::max(turned, glm::degrees(glm::angle(noisy.second[i] * glm::inverse(still.second[i]))));
  }
  // The lower limits make sure that there is jitter at all; the upper ones keep it small enough
  // for a steady picture.
  EXPECT_GT(largest, 0.0005f);
  EXPECT_LT(largest, 0.006f); // a few millimetres
  EXPECT_GT(turned, 0.01f);
  EXPECT_LT(turned, 0.5f); // a fraction of a degree
}

TEST(SimARSetupTest, TrackingStatesParseFromScriptNamesAndSettingsFollowTheDevice) {
  // Case does not matter, but the whole word has to match: "tracked" is no state, and neither is
  // an empty text.
  const std::vector<std::pair<const char*, std::optional<TrackingState>>> names = {
      {"tracking", TrackingState::Tracking},
      {"Limited", TrackingState::Limited},
      {"NONE", TrackingState::None},
      {"", std::nullopt},
      {"tracked", std::nullopt}};
  for (const auto& [text, state] : names)
    EXPECT_EQ(platform::ParseTrackingState(text), state) << text;
  // Each state's printed name must parse back to the same state.
  for (const TrackingState state : {TrackingState::Tracking, TrackingState::Limited, TrackingState::None})
    EXPECT_EQ(platform::ParseTrackingState(platform::ToString(state)), state);

  DeviceConfig device;
  device.screenWidth = 720;
  device.screenHeight = 1600;
  device.fov = 48.0f;
  const SimARSettings settings = ARSettingsFor(device);
  EXPECT_EQ(settings.screenWidth, 720);
  EXPECT_EQ(settings.screenHeight, 1600);
  EXPECT_FLOAT_EQ(settings.verticalFov, 48.0f);
  // The device has no setting for this in the test, so the default stands: the half second that
  // the plane tests count in frames.
  EXPECT_DOUBLE_EQ(settings.planeDetectionDelay, 0.5);
  EXPECT_FALSE(settings.markerNoise);
  device.markerNoise = true;
  EXPECT_TRUE(ARSettingsFor(device).markerNoise);
}

// With the device's permissions attached the session needs the camera, and asks for it when it starts.
TEST_F(SimARProviderTest, ASessionStartedWithoutTheCameraAsksForItAndTracksNothingUntilGranted) {
  SimPermissions permissions(
      {{std::string(platform::CameraPermission), platform::PermissionState::ShouldAsk}}, nullptr);
  // The fixture has already enabled the session, so it is switched off before the permissions are
  // attached and each start below goes through them.
  ar->SetSessionEnabled(false);
  ar->SetPermissions(&permissions);

  ar->SetSessionEnabled(true);
  ar->SetSessionEnabled(false);
  Frames(1);
  EXPECT_EQ(permissions.PendingRequest(), std::nullopt) << "switched off before it started";

  ar->SetSessionEnabled(true);
  EXPECT_EQ(permissions.PendingRequest(), std::nullopt) << "asked when the session starts, at its update";
  Frames(1);
  EXPECT_EQ(permissions.PendingRequest(), std::string(platform::CameraPermission));
  // A full second with the request unanswered would be enough to detect planes, yet nothing may be
  // tracked.
  Frames(60);
  EXPECT_EQ(ar->CameraTrackingState(), TrackingState::None);
  EXPECT_TRUE(ar->Planes().empty());
  EXPECT_TRUE(ar->RaycastFromScreen({540, 1200}).empty());

  // Refused for now: enabling the running session again asks nothing, a restart asks again.
  ASSERT_TRUE(permissions.AnswerPendingRequest(platform::PermissionState::ShouldAsk));
  // The session is still enabled although it tracks nothing, so this call is not a start.
  ar->SetSessionEnabled(true);
  Frames(1);
  EXPECT_EQ(permissions.PendingRequest(), std::nullopt);
  // Switching a session that has already started off and on counts as a restart even with no frame
  // in between.
  ar->SetSessionEnabled(false);
  ar->SetSessionEnabled(true);
  Frames(1);
  EXPECT_EQ(permissions.PendingRequest(), std::string(platform::CameraPermission));

  // The grant needs no restart: the session that was waiting for the camera begins to track in the
  // following frames.
  ASSERT_TRUE(permissions.AnswerPendingRequest(platform::PermissionState::Granted));
  Frames(60);
  EXPECT_EQ(ar->CameraTrackingState(), TrackingState::Tracking);
  EXPECT_FALSE(ar->Planes().empty());

  // Granted, a restart asks nothing.
  ar->SetSessionEnabled(false);
  ar->SetSessionEnabled(true);
  Frames(1);
  EXPECT_EQ(permissions.PendingRequest(), std::nullopt);
}

} // namespace
} // namespace velmora::sim

namespace velmora::sim {
namespace {

using platform::NotTrackingReason;

// The reasons the device script gives, and the tracking state each reads as.
TEST_F(SimImageTrackingTest, EachNotTrackingReasonReadsAsItsTrackingState) {
  // Only Initializing reads as None, and only the reason None reads as Tracking; the others leave
  // tracking Limited.
  const struct {
    NotTrackingReason reason;
    TrackingState state;
  } cases[] = {
      {NotTrackingReason::Initializing, TrackingState::None},
      {NotTrackingReason::Relocalizing, TrackingState::Limited},
      {NotTrackingReason::InsufficientLight, TrackingState::Limited},
      {NotTrackingReason::InsufficientFeatures, TrackingState::Limited},
      {NotTrackingReason::ExcessiveMotion, TrackingState::Limited},
      {NotTrackingReason::Unsupported, TrackingState::Limited},
      {NotTrackingReason::CameraUnavailable, TrackingState::Limited},
      {NotTrackingReason::None, TrackingState::Tracking},
  };
  // The reasons follow one another without a reset, so each one has to replace the last, and the
  // final row shows that tracking comes back.
  for (const auto& c : cases) {
    ASSERT_TRUE(ar->SetNotTracking(c.reason));
    Frames(1);
    EXPECT_EQ(ar->CameraTrackingState(), c.state) << static_cast<int>(c.reason);
    EXPECT_EQ(ar->CameraNotTrackingReason(), c.reason);
  }
}

TEST_F(SimImageTrackingTest, WithoutTrackingTheCameraStaysAndNothingIsFoundOrFollowed) {
  LookAtMarker();
  // 40 frames are more than the 31 that a plane needs.
  Frames(40); // the table's plane and the marker are found
  ASSERT_NE(Image(), nullptr);
  ASSERT_FALSE(ar->RaycastFromScreen({540, 1200}).empty());
  const std::size_t planes = ar->Planes().size();
  // Kept as a copy, because the camera is about to be told to move.
  const Pose tracked = ar->CameraPose();

  ar->SetNotTracking(NotTrackingReason::InsufficientLight);
  // The new pose is requested while tracking is lost, so it must not reach the camera.
  ar->SetCameraPose(CameraAt({-2, 1.4f, 0}, {30, 90, 0}));
  Frames(1);
  EXPECT_EQ(ar->CameraPose().position, tracked.position) << "the camera stays where it was last tracked";
  EXPECT_EQ(Image()->trackingState, TrackingState::Limited);
  EXPECT_EQ(ar->TrackedImageChanges().updated, std::vector<platform::TrackableId>{Image()->id});
  EXPECT_TRUE(ar->RaycastFromScreen({540, 1200}).empty());
  Frames(60); // a second in front of the wall finds nothing
  EXPECT_EQ(ar->Planes().size(), planes) << "planes stay, none is added";
  EXPECT_FALSE(ar->SessionFailed());

  ar->SetNotTracking(NotTrackingReason::None);
  LookAtMarker();
  Frames(1);
  EXPECT_EQ(ar->CameraTrackingState(), TrackingState::Tracking);
  EXPECT_EQ(Image()->trackingState, TrackingState::Tracking);
  // The planes were kept through the loss, so a ray hits again in the first tracked frame without
  // a new detection delay.
  EXPECT_FALSE(ar->RaycastFromScreen({540, 1200}).empty());
}

// Contrast with lost tracking, which ends when its reason is cleared. After a failure, clearing
// the reason is refused, and neither a restart nor a reset of the session brings tracking back.
TEST_F(SimImageTrackingTest, AFailedSessionTracksNothingForTheRestOfTheLaunch) {
  LookAtMarker();
  Frames(40);
  ar->FailSession();
  Frames(1);
  EXPECT_TRUE(ar->SessionFailed());
  EXPECT_EQ(ar->CameraTrackingState(), TrackingState::None);
  EXPECT_EQ(ar->CameraNotTrackingReason(), NotTrackingReason::None) << "the failure is no tracking reason";
  EXPECT_TRUE(ar->RaycastFromScreen({540, 1200}).empty());
  EXPECT_FALSE(ar->AddAnchor({}));

  EXPECT_FALSE(ar->SetNotTracking(NotTrackingReason::None));
  ar->SetSessionEnabled(false);
  ar->SetSessionEnabled(true);
  ar->ResetSession();
  // A second of frames after the reset would be ample for finding the table again.
  Frames(60);
  EXPECT_EQ(ar->CameraTrackingState(), TrackingState::None);
  EXPECT_TRUE(ar->Planes().empty());
}

} // namespace
} // namespace velmora::sim
