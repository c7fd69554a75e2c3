#pragma once

#include "engine/Component.h"
#include "engine/physics/Ray.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace velmora::engine {

struct TemplateContext;

// A perspective camera. It looks along its object's local +Z with +X to the right of the screen and +Y
// up; screen points are pixels from the bottom left, viewport points run from (0, 0) bottom left to
// (1, 1) top right. Projection: glm::perspectiveLH_NO; view: the inverse of the object's world matrix.
// Template entry: {"type": "Camera", "fov": 60, "near": 0.1, "far": 1000} (optionally "screen": [w, h],
// "orthographicSize": 5).
class Camera final : public Component {
public:
  static constexpr glm::ivec2 kFallbackScreenSize{1080, 2400};

  Camera() = default;
  Camera(float fieldOfView, float nearClip, float farClip);
  static std::unique_ptr<Camera> FromJson(const nlohmann::json& properties, const TemplateContext& context);

  // The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* Main(World& world);

  // Vertical field of view in degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearClipPlane() const { return nearClip_; }
  void SetNearClipPlane(float distance) { nearClip_ = distance; }
  float FarClipPlane() const { return farClip_; }
  void SetFarClipPlane(float distance) { farClip_ = distance; }
  // Half the view's height in world units were the camera orthographic; the projection stays a
  // perspective one, but screen measures of the UI are taken from this authored value.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  // The pixels it renders to: as set, else the device screen, else the frame input's screen size, else
  // kFallbackScreenSize.
  glm::ivec2 ScreenSize() const;
  // {0, 0} returns to the device's size.
  void SetScreenSize(glm::ivec2 pixels) { screenSize_ = pixels; }
  float Aspect() const;

  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  // A ray from the near plane through the pixel (unit direction).
  Ray ScreenPointToRay(const glm::vec2& pixel) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  // Pixels and, in z, the depth in world units in front of the camera (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // The inverse: the world point at that pixel and depth.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

private:
  glm::vec2 PixelsPerViewport() const;
  // The view-space points of a viewport point on the near and the far plane.
  void ViewportToViewSpace(const glm::vec2& viewport, glm::vec3& nearPoint, glm::vec3& farPoint) const;

  float fieldOfView_ = 60.0f;
  float nearClip_ = 0.1f;
  float farClip_ = 1000.0f;
  float orthographicSize_ = 5.0f;
  glm::ivec2 screenSize_{0, 0};
};

} // namespace velmora::engine
