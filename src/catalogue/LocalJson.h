#pragma once

#include <string>

namespace velmora {

// What figures.dat holds: the whole text of the last figure-list response that applied cleanly.
struct LocalJson {
  std::string json;
};

} // namespace velmora
