/*
 * Stores only local values and derives world values on demand by recursing through the parents,
 * with nothing cached, so a read costs one step per ancestor. World setters convert their argument
 * into the parent's frame and hand it to the local setters, which store it and then notify the
 * world through Changed. Euler angles are converted at the boundary; the stored rotation is a
 * quaternion.
 */
#include "engine/Transform.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace velmora::engine {

namespace {

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -450 gives -90 here and the correction below turns that
  // into 270.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f)
    wrapped += 360.0f;
  // Values a rounding step below 360 read as 0 so that snapshots are stable.
  if (wrapped >= 359.9995f)
    wrapped = 0.0f;
  return wrapped;
}

} // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // The GLM function takes yaw, pitch, roll in that order, hence y, x, z; EulerFromQuat must
  // extract in the same order for the two to be inverses.
  return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
  float yaw = 0, pitch = 0, roll = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

const Transform* Transform::ParentTransform() const {
  const SceneObject* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::Changed() const { owner_.GetWorld().NotePoseChanged(); }

void Transform::SetLocalPosition(const glm::vec3& value) {
  localPosition_ = value;
  Changed();
}

void Transform::SetLocalRotation(const glm::quat& value) {
  // Matrix conversion and the composition of rotations up the hierarchy assume unit length, so
  // rounding from repeated products is removed on every write.
  localRotation_ = glm::normalize(value);
  Changed();
}

void Transform::SetLocalScale(const glm::vec3& value) {
  localScale_ = value;
  Changed();
}

glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

glm::mat4 Transform::LocalMatrix() const {
  // Read right to left: a point is scaled, then rotated, then moved. Another order would let the
  // scale stretch the offset or shear the rotation.
  return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
         glm::scale(glm::mat4(1.0f), localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  // The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return parent ? glm::vec3(parent->LocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

glm::quat Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }

glm::vec3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  // A per-axis product that ignores rotations between levels, so it is only approximate when a
  // rotated child sits under an unevenly scaled parent.
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* parent = ParentTransform();
  // Inverting the parent's matrix requires that no ancestor has a zero scale on an axis.
  SetLocalPosition(parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(world, 1.0f)) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* parent = ParentTransform();
  // Solves world = parent * local for local, which is why the inverse stands on the left.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  // The order is free because the position depends on the parent only, not on this object's
  // rotation. The world is notified twice.
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::Rotate(const glm::vec3& axis, float degrees, bool worldSpace) {
  // The axis may have any length except zero, which cannot be normalised.
  const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (worldSpace) {
    // A delta on the left turns about the world axes; on the right, as below, it turns about the
    // object's own axes.
    SetRotation(delta * Rotation());
  } else {
    SetLocalRotation(localRotation_ * delta);
  }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 direction = target - Position();
  // A target at the object's own position gives no direction to face, so the rotation stays as it
  // is.
  if (glm::length(direction) < 1e-6f)
    return;
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

} // namespace velmora::engine
