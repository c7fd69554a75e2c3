#pragma once

#include "engine/Component.h"
#include "engine/ar/ARTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace velmora::engine {

struct TemplateContext;

// A point the AR session keeps in place, on its object. Made by ARAnchorManager::AttachAnchor it rides
// on a plane and moves its object when the plane moves; added to an object of one's own it anchors that
// object where it stands (registered with the session as soon as one runs). The object's pose is only
// written when the session reports the anchor moved, so the application may still move it meanwhile.
// Template entry: {"type": "ARAnchor"}.
class ARAnchor : public Component {
public:
  ARAnchor() = default;
  static std::unique_ptr<ARAnchor> FromJson(const nlohmann::json& properties, const TemplateContext& context);

  TrackableId GetTrackableId() const { return data_.id; }
  TrackableId PlaneId() const { return data_.planeId; }
  const Pose& GetPose() const { return data_.pose; }
  TrackingState GetTrackingState() const { return data_.trackingState; }

protected:
  void OnCreated() override;
  void OnDestroyed() override;

private:
  friend class ARAnchorManager;
  friend class ARFrameDriver;

  // An anchor the manager already made in the session; its object goes when the session drops it.
  explicit ARAnchor(const platform::AnchorData& data) : data_(data), ownsObject_(true) {}

  void TryRegister(platform::ARProvider& ar);
  void Apply(const platform::AnchorData& data);
  void Removed();

  platform::AnchorData data_{kInvalidTrackableId, kInvalidTrackableId, {}, TrackingState::None};
  bool ownsObject_ = false;
};

} // namespace velmora::engine
