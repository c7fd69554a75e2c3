#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora::platform {

// Identifies a plane, image or anchor for the lifetime of an AR session; 0 is no trackable.
using TrackableId = std::uint64_t;
inline constexpr TrackableId kInvalidTrackableId = 0;

// How well a trackable is followed: Tracking (pose current), Limited (known, pose may be stale), None.
enum class TrackingState { None, Limited, Tracking };

std::string_view ToString(TrackingState state);
// "Tracking", "Limited", "None" in any letter case (device scripts write "tracking").
std::optional<TrackingState> ParseTrackingState(std::string_view text);

// What changed since the previous AR update, in the order the provider found it.
struct TrackableChanges {
  std::vector<TrackableId> added;
  std::vector<TrackableId> updated;
  std::vector<TrackableId> removed;

  bool Empty() const { return added.empty() && updated.empty() && removed.empty(); }
  void Clear() {
    added.clear();
    updated.clear();
    removed.clear();
  }
};

} // namespace velmora::platform
