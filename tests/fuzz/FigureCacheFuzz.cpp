// figures.dat, the stored figure list in the device's data folder.
#include "FuzzInput.h"
#include "catalogue/FigureCacheFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::figure_cache;
  const ReadResult read = Read(velmora::fuzz::WriteInput("figures.dat", data, size));
  if (read.status == ReadStatus::Corrupted && read.error.empty())
    std::abort();
  // What reads is written again as a file that reads.
  if (read.status == ReadStatus::Ok) {
    const auto copy = velmora::fuzz::ScratchFolder() / "figures-copy.dat";
    std::string error;
    if (!Write(copy, read.value, error) || Read(copy).status != ReadStatus::Ok)
      std::abort();
  }
  return 0;
}
