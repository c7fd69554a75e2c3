// A scenario file, as `velmora run` reads it.
#include "FuzzInput.h"
#include "runner/ScenarioFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto scenario =
      velmora::runner::ReadScenario(velmora::fuzz::WriteInput("scenario.json", data, size), error);
  if (!scenario && error.empty())
    std::abort(); // a refusal always says why
  return 0;
}
