// A content bundle's manifest, as the content server sends it.
#include "FuzzInput.h"
#include "platform/delivery/BundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::delivery::BundleManifest::Parse(velmora::fuzz::Text(data, size), "Monument07");
  return 0;
}
