#pragma once

#include <string>
#include <string_view>

namespace velmora {

// A reference to an authored file by its content-relative, '/'-separated path. The name is the file
// name without its extension, which is how clips are compared (the placeholder narration check).
struct ContentRef {
  std::string path;
  std::string name;

  static ContentRef FromPath(std::string_view path);
  bool Empty() const noexcept { return path.empty(); }
  friend bool operator==(const ContentRef&, const ContentRef&) = default;
};

// Images and clips are both plain file references; the aliases keep the intent visible at the field.
using ImageRef = ContentRef;
using ClipRef = ContentRef;

} // namespace velmora
