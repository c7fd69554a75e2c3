#pragma once

#include "engine/Component.h"
#include "engine/ar/ARTypes.h"

#include <glm/vec2.hpp>

#include <string>

namespace velmora::engine {

// A marker found by image tracking, on its own object, which stands at the marker's pose (+Y the
// printed face's normal) while it is tracked.
class ARTrackedImage : public Component {
public:
  TrackableId GetTrackableId() const { return data_.id; }
  const ReferenceImage& GetReferenceImage() const { return data_.referenceImage; }
  const std::string& ReferenceImageName() const { return data_.referenceImage.name; }
  glm::vec2 Size() const { return data_.size; }
  TrackingState GetTrackingState() const { return data_.trackingState; }
  const Pose& GetPose() const { return data_.pose; }

  // Takes a report of the image; the object follows the pose while the image is tracked.
  void Apply(const platform::TrackedImageData& data);

private:
  platform::TrackedImageData data_;
};

} // namespace velmora::engine
