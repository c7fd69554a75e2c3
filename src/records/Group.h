/*
 * Plain data for a set of agents; objectType is a constant of the type, not stored per object.
 */
#pragma once

#include "records/Agent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct Group {
  static constexpr std::string_view objectType = "Group";

  std::optional<std::string> name;
  std::optional<std::vector<Agent>> member;
};

} // namespace velmora
