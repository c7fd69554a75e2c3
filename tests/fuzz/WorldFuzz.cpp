// A world file (`velmora window --world`, a scenario's "world").
#include "FuzzInput.h"
#include "platform/sim/ar/SimWorld.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto world =
      velmora::sim::SimWorld::FromFile(velmora::fuzz::WriteInput("world.json", data, size), error);
  if (!world && error.empty())
    std::abort();
  return 0;
}
