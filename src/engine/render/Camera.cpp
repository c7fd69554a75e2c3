/*
 * Converts between world, view, viewport and pixel coordinates for a perspective camera. Matrices
 * are computed afresh on each call from the clip planes, field of view, screen size and object
 * transform, so there is no cache to invalidate. The pixel methods only scale by the screen size
 * and leave the work to their viewport counterparts. Going from the screen to the world, both
 * paths start from ViewportToViewSpace, then move the result out with the object's world matrix.
 */
#include "engine/render/Camera.h"

#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "platform/Screen.h"
#include "util/JsonVectors.h"

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace velmora::engine {

Camera::Camera(float fieldOfView, float nearClip, float farClip)
    : fieldOfView_(fieldOfView), nearClip_(nearClip), farClip_(farClip) {}

std::unique_ptr<Camera> Camera::FromJson(const nlohmann::json& properties, const TemplateContext&) {
  auto camera = std::make_unique<Camera>(util::JsonFloat(properties, "fov", 60.0f),
                                         util::JsonFloat(properties, "near", 0.1f),
                                         util::JsonFloat(properties, "far", 1000.0f));
  // A missing "screen" gives (0, 0), which ScreenSize reads as not set.
  camera->screenSize_ = glm::ivec2(util::JsonVec2(properties, "screen", glm::vec2(0.0f)));
  camera->orthographicSize_ = util::JsonFloat(properties, "orthographicSize", camera->orthographicSize_);
  camera->SetEnabled(util::JsonBool(properties, "enabled", true));
  return camera;
}

Camera* Camera::Main(World& world) {
  for (Camera* camera : world.FindObjectsOfType<Camera>())
    if (camera->IsActiveAndEnabled() && camera->Object().Tag() == "MainCamera")
      return camera;
  return nullptr;
}

glm::ivec2 Camera::ScreenSize() const {
  // Both sides must be positive for a source to count, here and below, so Aspect does not divide
  // by a zero height.
  if (screenSize_.x > 0 && screenSize_.y > 0)
    return screenSize_;
  World& world = GetWorld();
  if (const platform::Screen* screen = world.Services().screen.get();
      screen && screen->Width() > 0 && screen->Height() > 0)
    return {screen->Width(), screen->Height()};
  const glm::vec2 input = world.GetInput().ScreenSize();
  if (input.x > 0.0f && input.y > 0.0f)
    return glm::ivec2(input);
  return kFallbackScreenSize;
}

float Camera::Aspect() const {
  // The conversion to float comes before the division; in integers 1080 / 2400 would be 0 instead
  // of 0.45.
  const glm::vec2 size(ScreenSize());
  return size.x / size.y;
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), nearClip_, farClip_);
}

glm::mat4 Camera::ViewMatrix() const { return glm::inverse(GetTransform().LocalToWorld()); }

glm::vec2 Camera::PixelsPerViewport() const { return glm::vec2(ScreenSize()); }

void Camera::ViewportToViewSpace(const glm::vec2& viewport, glm::vec3& nearPoint, glm::vec3& farPoint) const {
  const glm::mat4 inverseProjection = glm::inverse(ProjectionMatrix());
  // Maps 0..1 to the -1..1 of clip space, so 0.25 becomes -0.5. The near and far planes sit at z =
  // -1 and 1, matching the NO projection.
  const glm::vec2 ndc = viewport * 2.0f - 1.0f;
  const glm::vec4 nearClip = inverseProjection * glm::vec4(ndc, -1.0f, 1.0f);
  const glm::vec4 farClip = inverseProjection * glm::vec4(ndc, 1.0f, 1.0f);
  // Inverting a perspective matrix leaves w different from 1 in general, so the division is needed
  // to get a real view-space point.
  nearPoint = glm::vec3(nearClip) / nearClip.w;
  farPoint = glm::vec3(farClip) / farClip.w;
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  glm::vec3 nearPoint, farPoint;
  ViewportToViewSpace(viewport, nearPoint, farPoint);
  const glm::mat4 toWorld = GetTransform().LocalToWorld();
  const glm::vec3 origin(toWorld * glm::vec4(nearPoint, 1.0f));
  const glm::vec3 end(toWorld * glm::vec4(farPoint, 1.0f));
  // The ray starts on the near plane, so hit distances along it are counted from there and not
  // from the camera's position.
  return {origin, glm::normalize(end - origin)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
  return ViewportPointToRay(pixel / PixelsPerViewport());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix() * view;
  // w is the view depth; a point on the camera's plane has no screen position, keep it finite.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  // With a 90 degree field of view and aspect 1, the view point (1, 0, 2) has w = 2, ndc x = 0.5
  // and viewport x = 0.75. z is the view depth, not the depth-buffer value, which is what
  // ViewportToWorldPoint expects back.
  return {(ndc + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 viewport = WorldToViewportPoint(world);
  return {glm::vec2(viewport) * PixelsPerViewport(), viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  glm::vec3 nearPoint, farPoint;
  ViewportToViewSpace(glm::vec2(viewport), nearPoint, farPoint);
  // The point of the line through both whose view depth is the one asked for.
  const float t = (viewport.z - nearPoint.z) / (farPoint.z - nearPoint.z);
  // t is not clamped, so depths outside the clip planes extrapolate along the same line. With
  // planes at 1 and 101, depth 51 gives t = 0.5.
  const glm::vec3 view = nearPoint + (farPoint - nearPoint) * t;
  return glm::vec3(GetTransform().LocalToWorld() * glm::vec4(view, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint({glm::vec2(screen) / PixelsPerViewport(), screen.z});
}

} // namespace velmora::engine
