/*
 * Builds the view and projection matrices for a frame, both left-handed and with OpenGL's depth
 * range of -1 to 1. Resolve picks the source of the pose and lens, and FromPose turns a bare pose
 * into matrices when there is no main camera.
 */
#include "platform/render/ViewCamera.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARCameraManager.h"
#include "engine/render/Camera.h"
#include "platform/Screen.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace velmora::render {

ViewCamera ViewCamera::FromPose(const platform::Pose& pose, float fov, float aspect, float nearClip,
                                float farClip) {
  ViewCamera camera;
  camera.eye = pose.position;
  // Translation times rotation takes camera space to world space; the view matrix needs the
  // opposite direction, hence the inverse.
  camera.view = glm::inverse(glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation));
  camera.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, nearClip, farClip);
  return camera;
}

ViewCamera ViewCamera::Resolve(engine::World& world, glm::ivec2 pixels,
                               const std::optional<platform::Pose>& fallback) {
  // A viewport of 1080 by 1920 gives 0.5625; one without height gives 1 instead of dividing by
  // zero.
  const float aspect = pixels.y > 0 ? static_cast<float>(pixels.x) / static_cast<float>(pixels.y) : 1.0f;
  // This value serves only the two pose-based paths below, since a main camera brings its own
  // field of view and clip planes.
  float fov = 60.0f;
  if (const platform::Screen* screen = world.Services().screen.get();
      screen && screen->VerticalFieldOfView() > 0.0f)
    fov = screen->VerticalFieldOfView();
  if (engine::Camera* main = engine::Camera::Main(world)) {
    ViewCamera camera;
    camera.view = main->ViewMatrix();
    camera.eye = main->GetTransform().Position();
    camera.projection = glm::perspectiveLH_NO(glm::radians(main->FieldOfView()), aspect,
                                              main->NearClipPlane(), main->FarClipPlane());
    return camera;
  }
  if (auto* manager = world.FindObjectOfType<engine::ARCameraManager>();
      manager && manager->IsActiveAndEnabled()) {
    const engine::Transform& transform = manager->GetTransform();
    return FromPose({transform.Position(), transform.Rotation()}, fov, aspect);
  }
  // Without a fallback pose the eye is placed 1.4 up the y axis.
  return FromPose(fallback.value_or(platform::Pose{{0.0f, 1.4f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}), fov,
                  aspect);
}

} // namespace velmora::render
