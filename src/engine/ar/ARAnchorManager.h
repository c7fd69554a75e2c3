#pragma once

#include "engine/Component.h"
#include "engine/ar/ARTypes.h"

namespace velmora::engine {

class ARAnchor;
class ARFrameDriver;
class ARPlane;

// Anchors in the AR session. While enabled it attaches anchors to planes and moves every anchor's object
// when the session reports the anchor moved; disabled, anchors stay where they are.
class ARAnchorManager : public Component {
public:
  // A new object at `pose` carrying an ARAnchor that rides on the plane; nullptr when the manager is
  // disabled, the plane is missing or the session does not run.
  ARAnchor* AttachAnchor(ARPlane* plane, const Pose& pose);

protected:
  void OnCreated() override;
  void OnDestroyed() override;

private:
  friend class ARFrameDriver;
  void ApplyFrame(platform::ARProvider& ar, const ARFrameDriver& driver);
};

} // namespace velmora::engine
