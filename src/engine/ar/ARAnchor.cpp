/*
 * Ties a scene object to an anchor of the AR session: the object's pose goes in at registration,
 * and reported poses are written back to the object. The id in data_ carries the state, the
 * invalid id meaning not registered.
 */
#include "engine/ar/ARAnchor.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARFrameDriver.h"

#include <nlohmann/json.hpp>

namespace velmora::engine {

std::unique_ptr<ARAnchor> ARAnchor::FromJson(const nlohmann::json& /*properties*/,
                                             const TemplateContext& /*context*/) {
  return std::make_unique<ARAnchor>();
}

void ARAnchor::OnCreated() {
  ARFrameDriver::Of(GetWorld()).Add(this);
  if (auto* ar = ARFrameDriver::Provider(GetWorld()))
    TryRegister(*ar);
}

void ARAnchor::OnDestroyed() {
  ARFrameDriver::Of(GetWorld()).Remove(this);
  // Without an id the session holds nothing to take back.
  if (data_.id == kInvalidTrackableId)
    return;
  if (auto* ar = ARFrameDriver::Provider(GetWorld()))
    ar->RemoveAnchor(data_.id);
}

void ARAnchor::TryRegister(platform::ARProvider& ar) {
  // An anchor with ownsObject_ set came from the session and is never registered anew.
  if (data_.id != kInvalidTrackableId || ownsObject_ || !IsActiveAndEnabled())
    return;
  if (const auto made = ar.AddAnchor({GetTransform().Position(), GetTransform().Rotation()}))
    data_ = *made;
}

void ARAnchor::Apply(const platform::AnchorData& data) {
  data_ = data;
  GetTransform().SetPositionAndRotation(data.pose.position, data.pose.rotation);
}

void ARAnchor::Removed() {
  // The invalid id lets TryRegister make a new anchor later in the same driver step.
  data_.id = kInvalidTrackableId;
  data_.trackingState = TrackingState::None;
  if (ownsObject_ && !Object().IsPendingDestroy())
    GetWorld().Destroy(Object());
}

} // namespace velmora::engine
