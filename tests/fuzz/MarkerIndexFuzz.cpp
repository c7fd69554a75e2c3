// The marker index read at start-up.
#include "FuzzInput.h"
#include "engine/ar/ReferenceImageLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  velmora::engine::LoadReferenceImageLibrary(velmora::fuzz::WriteInput("index.json", data, size), error);
  return 0;
}
