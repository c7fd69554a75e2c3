#pragma once

#include "platform/CloudAnchors.h"
#include "platform/sim/ar/SimCameraView.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace velmora::sim {

// What the simulated camera has seen of one place while it was being mapped for hosting: from which
// sides and from how far.
//
// A frame's view counts when the place is inside the camera's view, kNearest to kFarthest from the camera,
// and the camera looks at it from at most kMaxElevationDegrees above the place's horizon (a view from
// straight above shows only its top). The view then falls into one of kSectors azimuth sectors of 45°
// around the place (by the direction from the place to the camera: sector 0 from 0° to 45°, 0° being
// world +Z and 90° world +X) and one of three distance bands (0.3 to 1.5 m, 1.5 to 3 m, 3 to 5 m).
// Quality: Insufficient until kSufficientSectors sectors are seen; Sufficient from then on; Good once
// kGoodSectors sectors are seen and from at least kGoodBands distance bands.
class SimFeatureMap {
public:
  static constexpr float kNearest = 0.3f;
  static constexpr float kFarthest = 5.0f;
  static constexpr float kMaxElevationDegrees = 65.0f;
  static constexpr int kSectors = 8;
  static constexpr int kBands = 3;
  static constexpr int kSufficientSectors = 3;
  static constexpr int kGoodSectors = 5;
  static constexpr int kGoodBands = 2;

  // Whether the camera sees the place at all (to map it or to recognise it): inside its view, kNearest to
  // kFarthest away.
  static bool Sees(const SimCameraView& view, const glm::vec3& place);

  explicit SimFeatureMap(const glm::vec3& place) : place_(place) {}

  const glm::vec3& Place() const { return place_; }
  // Counts the camera's view when it sees the place from low enough.
  void Add(const SimCameraView& view);
  platform::FeatureMapQuality Quality() const;
  int SectorsSeen() const;
  int BandsSeen() const;

private:
  glm::vec3 place_;
  std::uint32_t cells_ = 0; // bit sector * kBands + band
};

} // namespace velmora::sim
