/*
 * Converts tracking states to names and back; parsing compares against ToString's own output, so a
 * renamed state needs no second edit.
 */
#include "platform/ARTrackable.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace velmora::platform {

std::string_view ToString(TrackingState state) {
  switch (state) {
  case TrackingState::Tracking: return "Tracking";
  case TrackingState::Limited: return "Limited";
  case TrackingState::None: break;
  }
  return "None";
}

// The whole text must match: "LIMITED" parses, while "limited " with a trailing space or an empty
// text gives nullopt.
std::optional<TrackingState> ParseTrackingState(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const TrackingState state : {TrackingState::Tracking, TrackingState::Limited, TrackingState::None}) {
    std::string name(ToString(state));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == lower)
      return state;
  }
  return std::nullopt;
}

} // namespace velmora::platform
