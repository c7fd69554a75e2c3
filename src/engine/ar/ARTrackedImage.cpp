/*
 * Stores each report whole but moves the object only while tracking, so GetPose can differ from
 * the object's position.
 */
#include "engine/ar/ARTrackedImage.h"

#include "engine/Transform.h"

namespace velmora::engine {

void ARTrackedImage::Apply(const platform::TrackedImageData& data) {
  data_ = data;
  if (data.trackingState == TrackingState::Tracking)
    GetTransform().SetPositionAndRotation(data.pose.position, data.pose.rotation);
}

} // namespace velmora::engine
