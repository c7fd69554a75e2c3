// The figure list the catalogue server answers.
#include "FuzzInput.h"
#include "catalogue/FiguresSlim.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (!velmora::ReadFiguresSlim(velmora::fuzz::Text(data, size), error) && error.empty())
    std::abort();
  return 0;
}
