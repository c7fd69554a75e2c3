/*
 * Cuts a duration down to whole seconds and formats them as a fixed-width label.
 */
#include "audio/TimeLabel.h"

#include <cmath>
#include <cstdio>

namespace velmora {

std::string FormatMinutesSeconds(float seconds) {
  // NaN fails this comparison too and so prints as 00:00.
  const long whole = seconds > 0.0f ? static_cast<long>(std::floor(seconds)) : 0;
  // Both fields stay below 60, so five characters and the terminator fit.
  char label[8];
  std::snprintf(label, sizeof label, "%02ld:%02ld", (whole / 60) % 60, whole % 60);
  return label;
}

} // namespace velmora
