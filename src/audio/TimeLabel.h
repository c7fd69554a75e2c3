#pragma once

#include <string>

namespace velmora {

// A duration as the narration player's labels print it ("mm:ss"): minutes and seconds with two digits
// each; whole hours are not printed (1 h 3 min 7 s prints as 03:07). Fractions of a second are dropped;
// a negative duration prints as 00:00.
std::string FormatMinutesSeconds(float seconds);

} // namespace velmora
