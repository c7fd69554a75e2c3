#pragma once

#include <string_view>

namespace velmora::delivery {

// Content labels are [a-z0-9_-]+ so that a label is always one plain folder name in the cache.
bool IsValidLabel(std::string_view label);

// A path named by a manifest: relative, '/'-separated, no empty, "." or ".." segments, no backslashes
// or control characters. Only such paths are ever joined to a cache folder.
bool IsSafeBundlePath(std::string_view path);

} // namespace velmora::delivery
