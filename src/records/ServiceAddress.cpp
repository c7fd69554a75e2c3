/*
 * Strips the slashes at the joint, then adds one: "a//" and "/b" give "a/b", and an empty base
 * gives "/b".
 */
#include "records/ServiceAddress.h"

namespace velmora {

std::string JoinAddress(std::string_view base, std::string_view path) {
  while (!base.empty() && base.back() == '/') {
    base.remove_suffix(1);
  }
  while (!path.empty() && path.front() == '/') {
    path.remove_prefix(1);
  }
  std::string address(base);
  address += '/';
  address += path;
  return address;
}

} // namespace velmora
