/*
 * Checks a name byte by byte against a fixed ASCII set, so an accented letter in UTF-8 is refused
 * like a slash.
 */
#include "platform/render/ScreenshotName.h"

namespace velmora::render {

bool IsPlainScreenshotName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name.front() == '.')
    return false;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    if (!plain)
      return false;
  }
  return true;
}

} // namespace velmora::render
