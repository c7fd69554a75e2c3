// cloud-anchors.json in a device folder: the simulated cloud's hosted anchors, read at start and
// written back when an anchor is hosted.
#include "FuzzInput.h"
#include "QuietLog.h"
#include "platform/Random.h"
#include "platform/sim/ar/SimCloudAnchorStore.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::filesystem::path folder = fuzz::DeviceFolderWith("cloud-anchors.json", data, size);
  fuzz::QuietLog log;
  const auto now = std::chrono::sys_seconds(std::chrono::seconds(1'798'020'000));
  sim::SimCloudAnchorStore store(folder, &log);
  for (const sim::SimHostedAnchor& anchor : store.Anchors())
    if (!std::isfinite(anchor.pose.position.x) ||
        !(std::abs(glm::length(anchor.pose.rotation) - 1.0f) < 1e-3f))
      std::abort();
  platform::Random random(1);
  const std::string id = store.NewId(random);
  std::string error;
  if (!store.Add({id, {}, now, now + std::chrono::days(1)}, now, error))
    std::abort();
  // A store that was read or set aside starts a store that reads back, with the new anchor in it.
  sim::SimCloudAnchorStore again(folder, &log);
  if (!again.FindLive(id, now))
    std::abort();
  return 0;
}
