// From the end of a monument's download to its template being ready to spawn, through the download
// manager: the completion on the main thread, both loads from the device cache, the template parsed into
// memory and ReadyToAdd announced. The bundle is the authored Monument07, fetched from a loopback server.

#include "catalogue/AddressableManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/delivery/ContentServer.h"
#include "platform/delivery/DeliveryService.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdlib.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using velmora::AddressableManager;
using velmora::Monuments;
using velmora::QuickAddState;

// Notes when the download's completion is handled (the manager logs it first thing).
class TimingLog final : public velmora::platform::Log {
public:
  std::optional<Clock::time_point> downloadEnded;
  void Write(velmora::platform::LogLevel, std::string_view message) override {
    if (message == "Asset bundle downloaded")
      downloadEnded = Clock::now();
  }
};

void BM_DownloadEndToTemplateReady(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "velmora-bench-ready-XXXXXX").string();
  const fs::path root = ::mkdtemp(pattern.data());
  velmora::delivery::ContentServer server(fs::path(VELMORA_CONTENT_DIR) / "bundles");
  if (!server.Start()) {
    state.SkipWithError("no loopback server");
    return;
  }
  {
    velmora::platform::Services services;
    auto log = std::make_unique<TimingLog>();
    TimingLog& timing = *log;
    services.log = std::move(log);
    velmora::engine::World world(std::move(services));
    velmora::delivery::DeliveryOptions options;
    options.baseAddress = server.BaseAddress();
    options.cacheRoot = root / "cache";
    world.Services().contentDelivery =
        std::make_unique<velmora::delivery::DeliveryService>(options, world.Dispatcher());
    auto& manager = world.CreateObject("AddressableManager").AddComponent<AddressableManager>();
    std::optional<Clock::time_point> ready;
    manager.OnDownloadStateUpdate.Subscribe([&](Monuments, QuickAddState s) {
      if (s == QuickAddState::ReadyToAdd && !ready)
        ready = Clock::now();
    });
    while (!manager.isAddressableInitialized)
      world.Step();

    for (auto _ : state) {
      manager.DeleteAssetBundle(Monuments::Monument07, "monument07");
      timing.downloadEnded.reset();
      ready.reset();
      manager.GetAssetBundle(Monuments::Monument07, "monument07");
      while (!ready && manager.IsMonumentDownloading(Monuments::Monument07))
        world.Step();
      if (!ready || !timing.downloadEnded) {
        state.SkipWithError("the download did not complete");
        break;
      }
      state.SetIterationTime(std::chrono::duration<double>(*ready - *timing.downloadEnded).count());
    }
    // The service joins its workers before the world's dispatcher, which they post to, goes away.
    world.Services().contentDelivery.reset();
  }
  server.Stop();
  std::error_code error;
  fs::remove_all(root, error);
}
BENCHMARK(BM_DownloadEndToTemplateReady)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace

BENCHMARK_MAIN();
