/*
 * Plain data about one attachment: its texts are optional, so an unset one stays distinct from an
 * empty one, while length starts at 0.
 */
#pragma once

#include "records/LanguageMap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

struct Attachment {
  std::optional<std::string> usageType;
  std::optional<LanguageMap> display;
  std::optional<LanguageMap> description;
  std::optional<std::string> contentType;
  std::int32_t length = 0;
  std::optional<std::string> sha2;
  std::optional<std::string> fileUrl;
};

} // namespace velmora
