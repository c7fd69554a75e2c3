#include "platform/cloud/DatabaseAddress.h"

#include <regex>

namespace velmora::cloud {

std::string RedactAddress(const std::string& address) {
  // "scheme://user:secret@host" and "...?password=secret&..." are the two places a URI carries one.
  static const std::regex userInfo(R"(^([A-Za-z][A-Za-z0-9+.-]*://[^:/?#@]*):[^@/?#]*@)");
  static const std::regex parameter(R"(([?&]password=)[^&#]*)", std::regex::icase);
  auto redacted = std::regex_replace(address, userInfo, "$1:***@");
  return std::regex_replace(redacted, parameter, "$1***");
}

} // namespace velmora::cloud
