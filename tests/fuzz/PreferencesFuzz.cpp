// prefs.json in a device folder, read at start and written back on a change.
#include "FuzzInput.h"
#include "QuietLog.h"
#include "platform/sim/DeviceFolder.h"
#include "platform/sim/SimPreferences.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::filesystem::path folder = fuzz::DeviceFolderWith("prefs.json", data, size);
  std::string error;
  auto device = sim::DeviceFolder::Open(folder, error);
  if (!device)
    std::abort();
  fuzz::QuietLog log;
  sim::SimPreferences prefs(device, &log);
  prefs.SetInt("fuzz", 1);
  // A store that was read or set aside starts a store that reads back.
  sim::SimPreferences again(device, &log);
  if (again.GetInt("fuzz") != 1)
    std::abort();
  return 0;
}
