// The geolocation service's answer.
#include "FuzzInput.h"
#include "records/LocationLookup.h"

// The parsed result is dropped, so a mere refusal passes here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::ParseLocation(velmora::fuzz::Text(data, size));
  return 0;
}
