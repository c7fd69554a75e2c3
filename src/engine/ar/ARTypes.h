#pragma once

#include "platform/ARProvider.h"

namespace velmora::engine {

// The AR provider's data types, as the engine's AR components hand them on.
using platform::CameraFacingDirection;
using platform::kInvalidTrackableId;
using platform::PlaneAlignment;
using platform::Pose;
using platform::ReferenceImage;
using platform::TrackableId;
using platform::TrackableType;
using platform::TrackingState;

} // namespace velmora::engine
