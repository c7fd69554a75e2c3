/*
 * Splits a content path into the full path and a bare file name.
 */
#include "catalogue/ContentRef.h"

namespace velmora {

ContentRef ContentRef::FromPath(std::string_view path) {
  ContentRef ref;
  ref.path = std::string(path);
  const auto slash = path.find_last_of('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = file.find_last_of('.');
  // "a/b.c.png" gives "b.c"; a leading dot is kept, so ".png" stays ".png".
  if (dot != std::string_view::npos && dot != 0) {
    file = file.substr(0, dot);
  }
  ref.name = std::string(file);
  return ref;
}

} // namespace velmora
