// A deployment settings file (`--settings FILE`).
#include "FuzzInput.h"
#include "platform/Settings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::platform::Settings settings;
  std::string error;
  // Refusing a file is fine, but a refusal that leaves `error` empty aborts and counts as a
  // finding.
  if (!settings.LoadFile(velmora::fuzz::WriteInput("settings.json", data, size), error) && error.empty())
    std::abort();
  return 0;
}
