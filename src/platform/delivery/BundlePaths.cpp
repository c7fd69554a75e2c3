/*
 * Checks labels and manifest paths by plain string rules without touching the disk, so a path can
 * pass although no such file exists.
 */
#include "platform/delivery/BundlePaths.h"

namespace velmora::delivery {

namespace {
constexpr std::size_t kMaxLabelLength = 128;
constexpr std::size_t kMaxPathLength = 1024;
} // namespace

bool IsValidLabel(std::string_view label) {
  if (label.empty() || label.size() > kMaxLabelLength) {
    return false;
  }
  for (char c : label) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) {
      return false;
    }
  }
  return true;
}

bool IsSafeBundlePath(std::string_view path) {
  if (path.empty() || path.size() > kMaxPathLength) {
    return false;
  }
  for (char c : path) {
    // The cast matters where char is signed: bytes of 0x80 and up would be negative, and non-ASCII
    // names would be refused as control characters.
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      return false;
    }
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('/', start);
    const std::string_view segment =
        path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    // A trailing '/' fails too: for "a/" the second round starts at 2, the end of the path, and
    // gets an empty segment.
    if (segment.empty() || segment == "." || segment == "..") {
      return false; // also catches a leading '/' (absolute) and "a//b"
    }
    if (end == std::string_view::npos) {
      return true;
    }
    start = end + 1;
  }
}

} // namespace velmora::delivery
