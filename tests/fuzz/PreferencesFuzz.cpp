// prefs.json in a device folder, read at start and written back on a change.
#include "FuzzInput.h"
#include "platform/Log.h"
#include "platform/sim/DeviceFolder.h"
#include "platform/sim/SimPreferences.h"

#include <cstdlib>

namespace {

class QuietLog final : public velmora::platform::Log {
public:
  void Write(velmora::platform::LogLevel, std::string_view) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::filesystem::path folder = fuzz::ScratchFolder() / "device";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  fuzz::WriteInput("device/prefs.json", data, size);
  std::string error;
  auto device = sim::DeviceFolder::Open(folder, error);
  if (!device)
    std::abort();
  QuietLog log;
  sim::SimPreferences prefs(device, &log);
  prefs.SetInt("fuzz", 1);
  // A store that was read or set aside starts a store that reads back.
  sim::SimPreferences again(device, &log);
  if (again.GetInt("fuzz") != 1)
    std::abort();
  return 0;
}
