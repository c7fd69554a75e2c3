#pragma once

#include "platform/ARPose.h"
#include "platform/ARTrackable.h"

namespace velmora::platform {

// A fixed point the AR session keeps in place; one attached to a plane moves with that plane.
struct AnchorData {
  TrackableId id = kInvalidTrackableId;
  TrackableId planeId = kInvalidTrackableId; // kInvalidTrackableId for a free anchor
  Pose pose;
  TrackingState trackingState = TrackingState::Tracking;
};

} // namespace velmora::platform
