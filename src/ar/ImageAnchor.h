#pragma once

#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"
#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

namespace velmora {

// An activated marker's anchor: it stands where the marker is (moved there while the marker is
// tracked) and searches every frame, from its current pose, for the pedestal top or the wall beside it.
// Once found, 3 s later the content is spawned there (or, in cloud-anchor mode, the cloud anchor placed).
// The search ends only on success or with the anchor.
class ImageAnchor : public engine::Component {
public:
  static constexpr double kSpawnDelaySeconds = 3.0;

  Monuments _monumentToSpawn = Monuments::None;
  VerticalWallAnimation _animationToSpawn = VerticalWallAnimation::None;
  bool _isHorizontalMarker = true;
  // The reference-image name of the marker it follows.
  std::string _markerName;

protected:
  void OnFirstFrame() override;

private:
  engine::Routine FindPlaneThenSpawn();
  bool SearchOnce(bool isHorizontal);
};

} // namespace velmora
