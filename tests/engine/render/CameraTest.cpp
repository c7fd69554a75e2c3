/*
 * Checks how a camera converts between world points, screen pixels, viewport fractions and rays,
 * and how it chooses its screen size and the main camera. The fixture builds one camera with a 60°
 * vertical field of view on a 1080 × 2400 screen, so pixel (540, 1200) lies on its axis. Screen
 * points carry pixels counted from the bottom left in x and y, and the depth along the view
 * direction in z. That depth is what lets a screen point be turned back into a world point.
 */
#include "engine/render/Camera.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "support/VectorAssertions.h"
#include "support/WorldFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace velmora::engine {
namespace {

using testing::Near;

class CameraTest : public testing::WorldFixture {
protected:
  CameraTest() {
    SceneObject& object = world->CreateObject("Camera");
    camera = &object.AddComponent<Camera>(60.0f, 0.1f, 100.0f);
    // A size set on the camera itself takes precedence over the frame input, so the pixel values
    // below do not depend on the input.
    camera->SetScreenSize({1080, 2400});
  }
  void Pose(glm::vec3 position, glm::vec3 euler) {
    camera->GetTransform().SetLocalPosition(position);
    camera->GetTransform().SetLocalEulerAngles(euler);
  }
  // Refers to the component held by the "Camera" object in the fixture's world and does not own
  // it.
  Camera* camera = nullptr;
};

TEST_F(CameraTest, RayThroughTheScreenCentreStartsOnTheNearPlaneAndLooksForward) {
  const glm::vec3 poses[][2] = {
      {{0, 0, 0}, {0, 0, 0}}, {{1, 2, 3}, {20, 30, 0}}, {{-4, 1.5f, 2}, {-35, 200, 10}}};
  for (const auto& pose : poses) {
    Pose(pose[0], pose[1]);
    const glm::vec3 forward = camera->GetTransform().Forward();
    const Ray centre = camera->ScreenPointToRay({540, 1200});
    EXPECT_TRUE(Near(centre.direction, forward));
    // Rays begin on the near plane, 0.1 in front of the camera's position, not at the position
    // itself.
    EXPECT_TRUE(Near(centre.origin, pose[0] + forward * 0.1f));
    const Ray viewport = camera->ViewportPointToRay({0.5f, 0.5f});
    EXPECT_TRUE(Near(viewport.direction, forward));
  }
}

TEST_F(CameraTest, ScreenAxesAreWorldRightAndUpAndTheEdgeOfTheFieldOfViewIsTheTopRow) {
  const glm::vec3 right = camera->WorldToScreenPoint({1, 0, 5});
  const glm::vec3 up = camera->WorldToScreenPoint({0, 1, 5});
  EXPECT_GT(right.x, 540.0f);
  EXPECT_NEAR(right.y, 1200.0f, 1e-2f);
  EXPECT_GT(up.y, 1200.0f);
  EXPECT_NEAR(up.x, 540.0f, 1e-2f);
  EXPECT_NEAR(right.z, 5.0f, 1e-4f); // depth in world units

  // Half the vertical field of view above the axis lands on the top edge; the side edge follows the aspect.
  const float depth = 7.0f;
  // tan 30° × 7 ≈ 4.04 world units. The side edge is at 4.04 × 1080 / 2400 ≈ 1.82, so the second
  // point below lands on the bottom left corner.
  const float top = std::tan(glm::radians(30.0f)) * depth;
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, top, depth}), glm::vec3(540, 2400, depth), 1e-2f));
  EXPECT_TRUE(Near(camera->WorldToScreenPoint({-top * 1080.0f / 2400.0f, -top, depth}),
                   glm::vec3(0, 0, depth), 1e-2f));

  // glm's left-handed projection with clip depth -1..1, which agrees with a camera that looks
  // along +Z.
  const glm::mat4 expected = glm::perspectiveLH_NO(glm::radians(60.0f), 1080.0f / 2400.0f, 0.1f, 100.0f);
  for (int column = 0; column < 4; ++column)
    EXPECT_TRUE(Near(camera->ProjectionMatrix()[column], expected[column], 1e-5f));
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -3}).z, 0.0f); // behind the camera
}

TEST_F(CameraTest, WorldToScreenPointRoundTripsThroughScreenToWorldPointAndRays) {
  // Turned about all three axes, so that a swapped or mirrored axis cannot go unnoticed.
  Pose({0.5f, 1.6f, -2}, {15, -40, 5});
  const glm::vec3 points[] = {{0, 0, 0},           {1, 2, 3},   {-3, 0.5f, 1},
                              {0.2f, 1.4f, -1.2f}, {-8, -1, 4}, {20, 5, 30}};
  for (const glm::vec3& point : points) {
    SCOPED_TRACE(::testing::PrintToString(point.x) + "," + ::testing::PrintToString(point.y));
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    ASSERT_GT(screen.z, 0.0f) << "the table holds points in front of the camera";
    const glm::vec3 forward = camera->GetTransform().Forward();
    // Depth is the part of the offset that runs along the view direction, which for points off the
    // axis is less than the straight distance to the camera.
    EXPECT_NEAR(screen.z, glm::dot(point - camera->GetTransform().Position(), forward), 1e-3f);
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint(screen), point, 1e-3f));
    // The pixel's ray passes through the point.
    const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    const glm::vec3 toPoint = point - ray.origin;
    // With a direction of unit length, the length of the cross product is the point's distance
    // from the ray's line. The dot product then makes sure that the point is ahead of the origin.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, toPoint)), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(ray.direction, toPoint), 0.0f);
    const glm::vec3 viewport = camera->WorldToViewportPoint(point);
    EXPECT_TRUE(Near(glm::vec2(viewport) * glm::vec2(1080, 2400), glm::vec2(screen), 1e-2f));
  }
}

TEST_F(CameraTest, ScreenSizeComesFromTheCameraThenTheFrameInputThenTheFallback) {
  EXPECT_EQ(camera->ScreenSize(), glm::ivec2(1080, 2400));
  // A size of zero withdraws the camera's own setting. The input has no size yet at this point, so
  // the fallback applies.
  camera->SetScreenSize({0, 0});
  EXPECT_EQ(camera->ScreenSize(), Camera::kFallbackScreenSize);
  world->GetInput().SetScreenSize({720, 1280});
  EXPECT_EQ(camera->ScreenSize(), glm::ivec2(720, 1280));
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 4}).x, 360.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  // The fixture's camera is enabled, but its object was never tagged, so it does not count as the
  // main one.
  EXPECT_EQ(Camera::Main(*world), nullptr);
  SceneObject& main = world->CreateObject("AR Camera");
  main.SetTag("MainCamera");
  Camera& arCamera = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(*world), &arCamera);
  arCamera.SetEnabled(false);
  EXPECT_EQ(Camera::Main(*world), nullptr);
}

} // namespace
} // namespace velmora::engine
