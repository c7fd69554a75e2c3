/*
 * Points at another statement by id when used as an object.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct StatementReference {
  static constexpr std::string_view objectType = "StatementRef";

  std::optional<std::string> id;
};

} // namespace velmora
