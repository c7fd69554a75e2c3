#include "ARSceneFixture.h"
#include "engine/ar/ARSessionOrigin.h"
#include "engine/render/Camera.h"

namespace velmora::engine {
namespace {

using testing::CameraAt;
using testing::Near;

using ARSessionTest = testing::ARSceneFixture;

TEST_F(ARSessionTest, EnabledStateDrivesTheProvidersSession) {
  EXPECT_TRUE(ar->SessionEnabled());
  session->SetEnabled(false);
  EXPECT_FALSE(ar->SessionEnabled());
  world->StepFrames(60);
  EXPECT_TRUE(ar->Planes().empty());
  session->Object().SetActive(true);
  session->SetEnabled(true);
  EXPECT_TRUE(ar->SessionEnabled());
  session->Object().SetActive(false); // an inactive object disables its components
  EXPECT_FALSE(ar->SessionEnabled());
}

TEST_F(ARSessionTest, CameraObjectFollowsTheDevicePoseEachFrame) {
  SceneObject& cameraObject = camera->Object();
  auto& lens = cameraObject.AddComponent<Camera>();
  const platform::Pose first = CameraAt({0.5f, 1.3f, -0.2f}, {10, 30, 0});
  ar->SetCameraPose(first);
  world->Step();
  EXPECT_TRUE(Near(cameraObject.GetTransform().Position(), first.position));
  EXPECT_NEAR(std::abs(glm::dot(cameraObject.GetTransform().Rotation(), first.rotation)), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(lens.FieldOfView(), 55.0f); // the device camera's vertical field of view

  // Without the input manager the device pose does not reach the camera.
  input->SetEnabled(false);
  ar->SetCameraPose(CameraAt({2, 1, 2}, {0, 0, 0}));
  world->Step();
  EXPECT_TRUE(Near(cameraObject.GetTransform().Position(), first.position));
  input->SetEnabled(true);
  world->Step();
  EXPECT_TRUE(Near(cameraObject.GetTransform().Position(), {2, 1, 2}));

  // Nor while the session does not track.
  session->SetEnabled(false);
  ar->SetCameraPose(CameraAt({-1, 1, 0}, {0, 0, 0}));
  world->Step();
  EXPECT_TRUE(Near(cameraObject.GetTransform().Position(), {2, 1, 2}));
}

TEST_F(ARSessionTest, ThePoseDriverMovesTheCameraAndTheCameraManagerSetsItsLens) {
  SceneObject& cameraObject = camera->Object();
  auto& lens = cameraObject.AddComponent<Camera>();
  lens.SetFieldOfView(70.0f);

  // The camera manager off: the pose still follows the device, the lens keeps its own field of view.
  camera->SetEnabled(false);
  ar->SetCameraPose(CameraAt({0.5f, 1.2f, 0.3f}, {0, 0, 0}));
  world->Step();
  EXPECT_TRUE(Near(cameraObject.GetTransform().Position(), {0.5f, 1.2f, 0.3f}));
  EXPECT_FLOAT_EQ(lens.FieldOfView(), 70.0f);

  // The pose driver off: the camera stays where it was, the lens takes the device's field of view.
  camera->SetEnabled(true);
  poseDriver->SetEnabled(false);
  ar->SetCameraPose(CameraAt({-1, 1.5f, 1}, {20, 0, 0}));
  world->Step();
  EXPECT_TRUE(Near(cameraObject.GetTransform().Position(), {0.5f, 1.2f, 0.3f}));
  EXPECT_FLOAT_EQ(lens.FieldOfView(), 55.0f);

  poseDriver->SetEnabled(true);
  world->Step();
  EXPECT_TRUE(Near(cameraObject.GetTransform().Position(), {-1, 1.5f, 1}));
}

TEST_F(ARSessionTest, SessionOriginFindsTheCameraAmongItsChildren) {
  SceneObject& origin = world->CreateObject("XR Origin");
  SceneObject& other = world->CreateObject("Other Camera");
  other.AddComponent<Camera>();
  SceneObject& arCamera = world->CreateObject("AR Camera", &origin);
  arCamera.SetActive(false); // found even while its object is off
  auto& lens = arCamera.AddComponent<Camera>();
  EXPECT_EQ(origin.AddComponent<ARSessionOrigin>().camera.Get(), &lens);

  // A camera set with the content is kept.
  SceneObject& second = world->CreateObject("Second Origin");
  world->CreateObject("Child", &second).AddComponent<Camera>();
  auto authored = std::make_unique<ARSessionOrigin>();
  authored->camera = other.GetComponent<Camera>();
  ARSessionOrigin& kept = *authored;
  world->AttachQuietly(second, std::move(authored));
  world->AnnounceCreation(second);
  EXPECT_EQ(kept.camera.Get(), other.GetComponent<Camera>());
}

TEST_F(ARSessionTest, CameraManagerRequestsTheFacingDirection) {
  EXPECT_EQ(camera->CurrentFacingDirection(), CameraFacingDirection::World);
  camera->SetRequestedFacingDirection(CameraFacingDirection::User);
  EXPECT_EQ(camera->CurrentFacingDirection(), CameraFacingDirection::User);
  // The user-facing camera does not track the room.
  world->StepFrames(60);
  EXPECT_TRUE(planes->trackables().empty());
  camera->SetRequestedFacingDirection(CameraFacingDirection::World);
  world->StepFrames(31);
  EXPECT_FALSE(planes->trackables().empty());
}

TEST_F(ARSessionTest, WorldWithoutProviderRunsTheComponentsIdle) {
  platform::Services services;
  World bare(std::move(services));
  SceneObject& object = bare.CreateObject("AR");
  auto& plainSession = object.AddComponent<ARSession>();
  auto& planeManager = object.AddComponent<ARPlaneManager>();
  auto& raycastManager = object.AddComponent<ARRaycastManager>();
  auto& anchorManager = object.AddComponent<ARAnchorManager>();
  bare.StepFrames(3);
  plainSession.Reset();
  std::vector<ARRaycastHit> hits{{}};
  EXPECT_FALSE(raycastManager.Raycast(glm::vec2(540, 1200), hits));
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(anchorManager.AttachAnchor(nullptr, {}), nullptr);
  EXPECT_TRUE(planeManager.trackables().empty());
}

} // namespace
} // namespace velmora::engine
