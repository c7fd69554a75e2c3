#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace velmora::sim {

// "2026-12-23T10:00:00Z", optionally with fractional seconds ("...:00.250Z"). Only UTC ("Z") is accepted.
std::optional<std::chrono::system_clock::time_point> ParseUtc(std::string_view text);

} // namespace velmora::sim
