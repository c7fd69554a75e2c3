/*
 * Checks which plane meshes are visible in each mode and state, how the AR services are switched,
 * when plane updates are raised, how far a monument may be dragged and what position the plane
 * shader receives. The fixture ends at the home view with plane detection off, so tests that need
 * planes switch it on or open placement first. They then aim the camera and step until the
 * simulation has found the surfaces. Several turn all meshes on before the step under test, so
 * that a hidden mesh must be the result of that step.
 */
#include "ARContentFixture.h"
#include "support/WorldFixture.h"

#include "engine/ar/ARAnchorManager.h"
#include "engine/ar/ARPlanesChangedEventArgs.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGlobals.h"

namespace velmora {
namespace {

using testing::ARContentFixture;

class ARFeaturesTest : public ARContentFixture {
protected:
  std::vector<engine::ARPlane*> Planes() { return content().PlaneManager->trackables(); }
  // A plane without a mesh renderer counts as hidden.
  static bool MeshShown(const engine::ARPlane& plane) {
    const auto* mesh = plane.Object().GetComponent<engine::MeshRenderer>();
    return mesh && mesh->Enabled();
  }
  // The plane whose centre lies at that height, or nullptr.
  engine::ARPlane* PlaneAtHeight(float y) {
    // Walls are left out because their centre can lie at any height and could be taken for the
    // floor or the table.
    for (engine::ARPlane* plane : Planes())
      if (!plane->IsVertical() && std::abs(plane->Center().y - y) < 1e-3f)
        return plane;
    return nullptr;
  }
  // Looks down on the floor and the table from 3 m until both are planes.
  void FindFloorAndTable() {
    // From 3 m above z = 1 the view straight down takes in both the floor and the table top at z =
    // 1.6.
    Camera({0, 3.0f, 1.0f}, {90, 0, 0});
    ASSERT_TRUE(StepUntil([this] { return PlaneAtHeight(0.0f) && PlaneAtHeight(0.75f); }));
  }
  // Builds a bare monument in code and registers it as editable, so bounds can be tested without
  // going through placement.
  PlaceableModel& EditableAt(glm::vec3 position) {
    engine::SceneObject& object = world->CreateObject("Edited");
    object.GetTransform().SetPosition(position);
    PlaceableModel& model = object.AddComponent<PlaceableModel>();
    model.Monument = Monuments::Monument01;
    content().SetEditableMonument(model);
    return model;
  }
  glm::vec4 MonumentPosition() { return engine::RenderGlobals::Of(*world).GetVector("MonumentPosition"); }
};

// A world with no AR managers at all.
class ARFeaturesWithoutScene : public testing::WorldFixture {};

TEST_F(ARFeaturesWithoutScene, PlaneCountIsMinusOneWithoutAPlaneManager) {
  // -1 means that there is no plane manager, which differs from 0, a manager that has found
  // nothing yet.
  EXPECT_EQ(ARContentManager::instance().GetNumberOfARPlanes(), -1);
  ARContentManager::instance().ToggleAllARPlanes(true); // nothing to switch, nothing breaks
  EXPECT_FALSE(ARContentManager::instance().IsEditableMonumentWithinBounds({0, 0, 1}));
}

TEST_F(ARFeaturesTest, PlaneCountIsZeroBeforeTheFirstPlane) {
  EXPECT_EQ(content().GetNumberOfARPlanes(), 0);
  content().TogglePlaneDetection(true);
  FindFloorAndTable();
  // At least the floor and the table; other surfaces in view may have become planes as well.
  EXPECT_GE(content().GetNumberOfARPlanes(), 2);
}

TEST_F(ARFeaturesTest, ServicesStartOffAndTheirSwitchesFollow) {
  ARContentManager& manager = content();
  EXPECT_TRUE(manager.PlaneManager->Enabled() == false && manager.RaycastManager->Enabled() == false); // home
  // The five required components of the scene, each found and switched together.
  const std::vector<std::pair<const char*, engine::Component*>> required = {
      {"session origin", manager.arSessionOrigin.Get()},
      {"tracked pose driver", manager.trackedPoseDriver.Get()},
      {"camera manager", manager.arCameraManager.Get()},
      {"camera background", manager.arCameraBackground.Get()},
      {"occlusion manager", manager.arOcclusionManager.Get()}};
  for (const auto& [name, component] : required) {
    ASSERT_NE(component, nullptr) << name;
    EXPECT_TRUE(component->Enabled()) << name << ": the session started";
  }
  EXPECT_EQ(manager.arSessionOrigin->Object().GetComponent<ARContentManager>(), &manager);
  EXPECT_EQ(manager.arCameraBackground->Object().Name(), "AR Camera");
  // The components already run, so switching them off first is what shows that the call reaches
  // each of them. Switching on alone would pass even if it did nothing.
  manager.ToggleRequiredARComponents(false);
  for (const auto& [name, component] : required)
    EXPECT_FALSE(component->Enabled()) << name;
  manager.ToggleRequiredARComponents(true);
  for (const auto& [name, component] : required)
    EXPECT_TRUE(component->Enabled()) << name;
  manager.TogglePlaneDetection(true);
  EXPECT_TRUE(manager.PlaneManager->Enabled());
  EXPECT_TRUE(Logged("Plane Manager state: True"));
  manager.ToggleARRaycast(true);
  EXPECT_TRUE(manager.RaycastManager->Enabled());
  manager.ToggleARAnchorManager(true);
  EXPECT_TRUE(manager.arAnchorManager->Enabled());
  EXPECT_EQ(manager._camera->Object().Tag(), "MainCamera");
}

TEST_F(ARFeaturesTest, HomeInGalleryHidesEveryPlaneMeshWithinOneFrame) {
  content().TogglePlaneDetection(true);
  FindFloorAndTable();
  // Shows the meshes first, so that the single frame below has something to hide.
  content().ToggleAllARPlanes(true);
  for (engine::ARPlane* plane : Planes())
    ASSERT_TRUE(MeshShown(*plane));
  world->Step();
  for (engine::ARPlane* plane : Planes())
    EXPECT_FALSE(MeshShown(*plane));
}

TEST_F(ARFeaturesTest, GalleryPlacementShowsFloorsButNeverWalls) {
  content().SetSelectedMonument(Monuments::Monument01);
  app().OpenPlacementMode();
  // At a pitch of 15 degrees the centre ray meets the wall 4 m away at 1.4 - 4 * tan 15° = 0.33 m,
  // so the wall and the floor in front of it are both in view.
  Camera({0, 1.4f, 0}, {15, 0, 0}); // the floor ahead and the front wall
  ASSERT_TRUE(StepUntil([this] {
    bool wall = false, floor = false;
    // The conditional selects which of the two flags is set.
    for (engine::ARPlane* plane : Planes())
      (plane->IsVertical() ? wall : floor) = true;
    return wall && floor;
  }));
  content().ToggleAllARPlanes(true);
  world->Step();
  for (engine::ARPlane* plane : Planes())
    EXPECT_EQ(MeshShown(*plane), !plane->IsVertical());

  // Scanning mode shows the planes exactly while placing.
  app().SetCurrentAppMode(AppMode::ImageRecognition);
  // Unlike placement in Gallery mode, this shows walls as well as floors.
  app().SetCurrentAppState(AppState::Placement);
  world->Step();
  for (engine::ARPlane* plane : Planes())
    EXPECT_TRUE(MeshShown(*plane));
  app().SetCurrentAppState(AppState::Scan);
  world->Step();
  for (engine::ARPlane* plane : Planes())
    EXPECT_FALSE(MeshShown(*plane));
}

TEST_F(ARFeaturesTest, EditingShowsOnlyThePlaneUnderTheMonument) {
  content().TogglePlaneDetection(true);
  FindFloorAndTable();
  // Placed as a user does: home afterwards turns ray casts and plane detection off again.
  ASSERT_TRUE(PlaceOnFloor(Monuments::Monument01));
  // Editing has to start with the services off, as it does for a user coming from the home view,
  // so that opening the monument cannot lean on ray casts left running.
  ASSERT_FALSE(content().RaycastManager->Enabled());
  PlaceableModel& model = *content().GetMonument(Monuments::Monument01);
  model.Object().GetTransform().SetPosition({0.3f, 0.0f, 0.2f});
  app().SetSelectMode(ApplicationManager::SelectMode::Edit);
  content().SetEditableMonument(model); // what a tap on it does before opening it
  app().OpenModelForEditing(Monuments::Monument01);
  // The monument was moved to height 0, so the floor must be the one plane left visible, with no
  // further frame stepped.
  for (engine::ARPlane* plane : Planes())
    EXPECT_EQ(MeshShown(*plane), plane == PlaneAtHeight(0.0f))
        << "on entering, plane at " << plane->Center().y;

  // The second position lies above both the floor and the table, and the table it stands on must
  // be chosen. The third is 20 m out, beyond the room, so no plane qualifies.
  const struct {
    glm::vec3 position;
    float shownHeight; // the plane left shown; NAN: none
  } cases[] = {{{0.3f, 0.0f, 0.2f}, 0.0f}, {{0.2f, 0.75f, 1.6f}, 0.75f}, {{20.0f, 0.0f, 0.0f}, NAN}};
  for (const auto& c : cases) {
    model.Object().GetTransform().SetPosition(c.position);
    // Shows every plane again before raising the update, so that each case starts from the same
    // state and not from the previous case's result.
    content().ToggleAllARPlanes(true);
    content().OnARPlanesUpdated.Invoke();
    for (engine::ARPlane* plane : Planes()) {
      const bool expected = !std::isnan(c.shownHeight) && plane == PlaneAtHeight(c.shownHeight);
      EXPECT_EQ(MeshShown(*plane), expected)
          << "monument at z " << c.position.z << ", plane at " << plane->Center().y;
    }
  }
  EXPECT_TRUE(Logged("Hiding all but one AR Plane"));

  // The detection runs while editing, so the planes' own updates keep the rule.
  model.Object().GetTransform().SetPosition({0.3f, 0.0f, 0.2f});
  content().ToggleAllARPlanes(true);
  // Moving the camera gives the detection something new to report. The update is not raised by
  // hand this time, so the table's mesh can only be hidden through the planes' own changes, within
  // 60 frames or one second.
  Camera({0, 3.2f, 1.0f}, {90, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return !MeshShown(*PlaneAtHeight(0.75f)); }, 60));
  EXPECT_TRUE(MeshShown(*PlaneAtHeight(0.0f)));
}

TEST_F(ARFeaturesTest, PlaneChangesRaiseOneUpdateForUpdatesAndOneForAdditions) {
  content().TogglePlaneDetection(true);
  FindFloorAndTable();
  int raised = 0;
  content().OnARPlanesUpdated.Subscribe([&raised] { ++raised; });
  engine::ARPlane* plane = Planes().front();
  // Events count filled lists, not planes: two added planes raise one event, additions together
  // with updates raise two, and removals raise none.
  const struct {
    bool added, updated, removed;
    int events;
  } cases[] = {
      {true, true, false, 2}, {true, false, false, 1}, {false, true, true, 1}, {false, false, true, 0}};
  for (const auto& c : cases) {
    engine::ARPlanesChangedEventArgs args;
    if (c.added)
      args.added = {plane, plane};
    if (c.updated)
      args.updated = {plane};
    if (c.removed)
      args.removed = {plane};
    raised = 0;
    // Called directly with a hand-made argument. No frame is stepped inside the loop, so the
    // running detection cannot add events of its own.
    content().PlanesChanged(args);
    EXPECT_EQ(raised, c.events);
  }
}

TEST_F(ARFeaturesTest, DragIsAllowedOnlyTowardsAPlaneTenStepsAhead) {
  content().TogglePlaneDetection(true);
  FindFloorAndTable();
  EXPECT_FALSE(content().IsEditableMonumentWithinBounds({0, 0, 0})); // nothing editable
  EditableAt({0.0f, 0.0f, 0.5f});
  // Dividing by the frame time lets the cases below be written in metres, whatever the frame
  // length.
  const float perSecond = 1.0f / world->DeltaTime(); // a change of this size probes 1 m ahead
  // The monument starts at z = 0.5, so the cases along z probe -0.5, -1.5 and 1.5. The floor plane
  // covers only what the camera has seen, which is why the second of these and the 3 m step along
  // x are refused.
  const struct {
    glm::vec3 change;
    bool allowed;
  } cases[] = {{{0, 0, 0}, true},
               {{0, 0, -1.0f * perSecond}, true},  // still over the seen floor
               {{0, 0, -2.0f * perSecond}, false}, // beyond what the floor plane covers
               {{3.0f * perSecond, 0, 0}, false},
               {{0, 0, 1.0f * perSecond}, true}}; // over the table (and the floor below it)
  for (const auto& c : cases)
    EXPECT_EQ(content().IsEditableMonumentWithinBounds(c.change), c.allowed)
        << c.change.x << ", " << c.change.z;
}

TEST_F(ARFeaturesTest, PlaneShaderReadsThePositionOfTheMonumentBeingPlaced) {
  Camera({0, 1.4f, 0}, {45, 0, 0});
  ASSERT_TRUE(PlaceIndicator(Monuments::Monument01));
  world->Step();
  const glm::vec3 indicator = content().GetPlacementMonumentLocation();
  // The origin is also the value for no monument, so the indicator must stand clearly away from it
  // for the comparison below to mean anything.
  EXPECT_GT(glm::length(indicator), 0.5f);
  EXPECT_LT(glm::distance(glm::vec3(MonumentPosition()), indicator), 1e-4f);
  EXPECT_EQ(MonumentPosition().w, 0.0f);

  content().DestroyPlacementPrefab();
  // Leaving placement keeps the next frame from spawning a new indicator, which would publish a
  // position again instead of letting it return to zero.
  app().OpenHome();
  world->Step();
  EXPECT_EQ(MonumentPosition(), glm::vec4(0.0f));
}

} // namespace
} // namespace velmora
