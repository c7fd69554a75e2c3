/*
 * Records from which directions and distances a place was seen, as a bit set with one bit for each
 * pair of sector and band. Add sets bits, and the counting methods fold them into the numbers that
 * Quality compares with its thresholds.
 */
#include "platform/sim/ar/SimFeatureMap.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace velmora::sim {
namespace {

constexpr float kBandEdges[SimFeatureMap::kBands] = {1.5f, 3.0f, SimFeatureMap::kFarthest};

} // namespace

bool SimFeatureMap::Sees(const SimCameraView& view, const glm::vec3& place) {
  const float distance = glm::distance(view.GetPose().position, place);
  return distance >= kNearest && distance <= kFarthest && view.Contains(place);
}

// With the camera 2 m towards -X and 1 m above the place, the elevation is about 27°, the azimuth
// -90° becomes 270° and sector 6, and 2.24 m is band 1, which sets bit 19.
void SimFeatureMap::Add(const SimCameraView& view) {
  if (!Sees(view, place_))
    return;
  const glm::vec3 offset = view.GetPose().position - place_;
  const float across = std::hypot(offset.x, offset.z);
  if (glm::degrees(std::atan2(offset.y, across)) > kMaxElevationDegrees)
    return;
  float azimuth = glm::degrees(std::atan2(offset.x, offset.z));
  if (azimuth < 0.0f)
    azimuth += 360.0f;
  // The remainder is needed because a tiny negative azimuth plus 360 can round to exactly 360,
  // which would give sector 8.
  const int sector = static_cast<int>(azimuth / (360.0f / kSectors)) % kSectors;
  const float distance = glm::length(offset);
  int band = 0;
  while (band < kBands - 1 && distance >= kBandEdges[band])
    ++band;
  cells_ |= 1u << (sector * kBands + band);
}

int SimFeatureMap::SectorsSeen() const {
  int sectors = 0;
  for (int sector = 0; sector < kSectors; ++sector)
    sectors += (cells_ >> (sector * kBands) & ((1u << kBands) - 1)) != 0;
  return sectors;
}

int SimFeatureMap::BandsSeen() const {
  int bands = 0;
  for (int band = 0; band < kBands; ++band) {
    bool seen = false;
    for (int sector = 0; sector < kSectors; ++sector)
      seen = seen || (cells_ >> (sector * kBands + band) & 1u);
    bands += seen;
  }
  return bands;
}

// Five sectors seen from a single band are still only Sufficient.
platform::FeatureMapQuality SimFeatureMap::Quality() const {
  const int sectors = SectorsSeen();
  if (sectors >= kGoodSectors && BandsSeen() >= kGoodBands)
    return platform::FeatureMapQuality::Good;
  return sectors >= kSufficientSectors ? platform::FeatureMapQuality::Sufficient
                                       : platform::FeatureMapQuality::Insufficient;
}

} // namespace velmora::sim
