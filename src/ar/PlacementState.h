#pragma once

#include <string_view>

namespace velmora {

// Where a spawned monument is: the placement indicator (over a plane or hidden), placed, or being
// edited with one tool.
enum class PlacementState { placingVisible, placingInvisible, placed, editMove, editRotate, editScale };

std::string_view ToString(PlacementState state);

} // namespace velmora
