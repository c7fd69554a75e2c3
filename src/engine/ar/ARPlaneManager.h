#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ar/ARPlanesChangedEventArgs.h"
#include "engine/ar/ARTypes.h"

#include <map>
#include <vector>

namespace velmora::engine {

class ARPlane;
class SceneObject;

// Plane detection as scene objects: every plane the provider finds gets an object made from
// `planePrefab` (or, without one, an object with a MeshRenderer), carrying an ARPlane and a
// PlanePolygonCollider, which follows the plane and is destroyed when the plane is lost. After each AR
// update, `planesChanged` tells what was added, updated and removed.
//
// Enabled, the manager runs the provider's plane detection; disabled, detection stops, the planes stay
// (losses are still applied) and no notification is raised. Enabling again catches up at once.
class ARPlaneManager : public Component {
public:
  Event<const ARPlanesChangedEventArgs&> planesChanged;
  Template planePrefab;

  // Live plane objects in the order they were found.
  std::vector<ARPlane*> trackables() const;
  int TrackableCount() const { return static_cast<int>(trackables().size()); }
  ARPlane* GetPlane(TrackableId id) const;
  // Activates or deactivates every plane object.
  void SetTrackablesActive(bool active);

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

private:
  friend class ARFrameDriver;
  void ApplyFrame(platform::ARProvider& ar);
  ARPlane* CreatePlane(const platform::PlaneData& data);

  std::map<TrackableId, Ref<ARPlane>> planes_; // ids grow in detection order
  bool catchUp_ = true;
};

} // namespace velmora::engine
