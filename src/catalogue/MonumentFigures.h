#pragma once

#include <string>

namespace velmora {

// Three template references kept with the catalogue; nothing reads them at run time.
struct MonumentFigures {
  std::string Monument01;
  std::string Monument02;
  std::string Monument03;
};

} // namespace velmora
