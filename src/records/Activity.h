/*
 * Plain data for an activity and its definition; every data member is optional, so a value that
 * was not given stays distinct from one that is empty.
 */
#pragma once

#include "records/Extension.h"
#include "records/LanguageMap.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct ActivityDefinition {
  std::optional<LanguageMap> name;
  std::optional<LanguageMap> description;
  std::optional<std::string> type;
  std::optional<std::string> moreInfo;
  std::optional<Extension> extensions;
};

struct Activity {
  static constexpr std::string_view objectType = "Activity";

  std::optional<std::string> id;
  std::optional<ActivityDefinition> definition;
};

} // namespace velmora
