#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace velmora::engine {

class SceneObject;

// Local position, rotation and scale of a scene object; world values are derived through the parents.
// World frame: left-handed, metres, X right, Y up, Z forward. Euler angles are degrees, applied roll (Z),
// then pitch (X, positive looks down), then yaw (Y, positive turns right): rotation = yaw * pitch * roll.
class Transform {
public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& value);
  void SetLocalRotation(const glm::quat& value);
  void SetLocalScale(const glm::vec3& value);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 EulerAngles() const; // each angle in [0, 360)
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  void Rotate(const glm::vec3& axis, float degrees, bool worldSpace = false);
  void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

  SceneObject& Owner() const { return owner_; }

private:
  const Transform* ParentTransform() const;
  // Every write of a local value goes through here so the world's pose generation moves on.
  void Changed() const;

  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

// Conversions between our Euler convention and quaternions (degrees; angles normalised to [0, 360)).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

} // namespace velmora::engine
