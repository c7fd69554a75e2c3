#pragma once

#include <chrono>
#include <string>

namespace velmora {

// UTC in ISO 8601 with seven fractional digits and "Z", e.g. "2024-03-05T07:08:09.1234567Z".
std::string FormatTimestamp(std::chrono::system_clock::time_point time);

} // namespace velmora
