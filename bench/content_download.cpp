// Content download over loopback: the delivery service fetching a 50 MB bundle (stream to disk, SHA-256,
// flush, rename into the cache) against the curl command fetching the same large file from the same
// server in the same run, and the time from the end of a download to its template being ready.

#include "platform/MainThreadDispatcher.h"
#include "platform/delivery/ContentServer.h"
#include "platform/delivery/DeliveryService.h"
#include "platform/delivery/Sha256.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stdlib.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using velmora::delivery::ContentServer;
using velmora::delivery::DeliveryOptions;
using velmora::delivery::DeliveryService;
using velmora::delivery::Sha256;

constexpr std::size_t kBundleBytes = 50u * 1024 * 1024;
constexpr const char* kLabel = "bench50";
constexpr const char* kModel = "Bench50.bin";

// The benchmark thread plays the main thread.
class PumpedDispatcher final : public velmora::platform::MainThreadDispatcher {
public:
  void Post(std::function<void()> task) override {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    posted_.notify_one();
  }
  template <typename Done> void RunUntil(Done done) {
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        posted_.wait(lock, [this] { return !tasks_.empty(); });
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One bundle folder, a loopback server in front of it, and a cache folder, for the whole run.
struct Setup {
  fs::path root;
  fs::path bundles;
  fs::path cache;
  std::unique_ptr<ContentServer> server;

  Setup() {
    std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
    root = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern)
                                                : fs::temp_directory_path() / "velmora-bench";
    bundles = root / "bundles";
    cache = root / "cache";
    std::string model(kBundleBytes, '\0');
    std::mt19937_64 random(42);
    for (std::size_t i = 0; i + 8 <= model.size(); i += 8) {
      const auto value = random();
      std::memcpy(model.data() + i, &value, 8);
    }
    const std::string templateJson = R"({"name": "Bench50", "components": []})";
    WriteFile(bundles / kLabel / kModel, model);
    WriteFile(bundles / kLabel / "Bench50.template.json", templateJson);
    const std::string manifest =
        std::string(R"({"label": ")") + kLabel + R"(", "template": "Bench50.template.json", "files": [)" +
        R"({"path": "Bench50.template.json", "size": )" + std::to_string(templateJson.size()) +
        R"(, "sha256": ")" + Sha256::HexOf(templateJson.data(), templateJson.size()) + R"("}, {"path": ")" +
        kModel + R"(", "size": )" + std::to_string(model.size()) + R"(, "sha256": ")" +
        Sha256::HexOf(model.data(), model.size()) + R"("}]})";
    WriteFile(bundles / kLabel / "manifest.json", manifest);
    server = std::make_unique<ContentServer>(bundles);
    server->Start();
  }
  ~Setup() {
    server->Stop();
    std::error_code error;
    fs::remove_all(root, error);
  }
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

struct DownloadTimes {
  double download = 0;      // seconds, request to completion on the main thread
  double templateReady = 0; // seconds, completion to template callback
  bool ok = false;
};

DownloadTimes TimedDownload(DeliveryService& service, PumpedDispatcher& dispatcher) {
  DownloadTimes times;
  std::optional<bool> downloaded;
  std::optional<bool> ready;
  Clock::time_point doneAt;
  const auto start = Clock::now();
  service.Download(kLabel, {}, [&](const velmora::platform::ContentResult<std::uint64_t>& result) {
    doneAt = Clock::now();
    downloaded = result.Ok();
    service.LoadTemplate(
        kLabel, [&](const velmora::platform::ContentResult<velmora::platform::TemplateAsset>& asset) {
          ready = asset.Ok();
        });
  });
  dispatcher.RunUntil([&] { return ready.has_value() || (downloaded.has_value() && !*downloaded); });
  const auto end = Clock::now();
  times.download = std::chrono::duration<double>(doneAt - start).count();
  times.templateReady = std::chrono::duration<double>(end - doneAt).count();
  times.ok = downloaded.value_or(false) && ready.value_or(false);
  return times;
}

double TimedCurl() {
  const std::string url = TheSetup().server->BaseAddress() + "/" + kLabel + "/" + kModel;
  const std::string command = "curl -sf -o '" + (TheSetup().root / "curl.bin").string() + "' '" + url + "'";
  const auto start = Clock::now();
  const int status = std::system(command.c_str());
  const auto end = Clock::now();
  return status == 0 ? std::chrono::duration<double>(end - start).count() : -1.0;
}

std::unique_ptr<DeliveryService> MakeService(PumpedDispatcher& dispatcher) {
  DeliveryOptions options;
  options.baseAddress = TheSetup().server->BaseAddress();
  options.cacheRoot = TheSetup().cache;
  return std::make_unique<DeliveryService>(std::move(options), dispatcher);
}

void BM_DeliveryDownload50MB(benchmark::State& state) {
  PumpedDispatcher dispatcher;
  auto service = MakeService(dispatcher);
  double ready = 0;
  for (auto _ : state) {
    service->ClearAll();
    const auto times = TimedDownload(*service, dispatcher);
    if (!times.ok) {
      state.SkipWithError("download failed");
      break;
    }
    state.SetIterationTime(times.download);
    ready += times.templateReady;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBundleBytes));
  state.counters["template_ready_us"] =
      benchmark::Counter(ready * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DeliveryDownload50MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_CurlCommand50MB(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = TimedCurl();
    if (seconds < 0) {
      state.SkipWithError("curl failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBundleBytes));
}
BENCHMARK(BM_CurlCommand50MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// Alternates the two in one loop so that both see the same machine state; `ratio` is the service's
// throughput over curl's (1 = as fast as curl).
void BM_DeliveryVsCurl50MB(benchmark::State& state) {
  PumpedDispatcher dispatcher;
  auto service = MakeService(dispatcher);
  double delivery = 0;
  double curl = 0;
  for (auto _ : state) {
    service->ClearAll();
    const double curlSeconds = TimedCurl();
    const auto times = TimedDownload(*service, dispatcher);
    if (curlSeconds < 0 || !times.ok) {
      state.SkipWithError("a download failed");
      break;
    }
    curl += curlSeconds;
    delivery += times.download;
    state.SetIterationTime(times.download + curlSeconds);
  }
  state.counters["delivery_MiBps"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 50.0 / delivery);
  state.counters["curl_MiBps"] = benchmark::Counter(static_cast<double>(state.iterations()) * 50.0 / curl);
  state.counters["ratio"] = benchmark::Counter(curl / delivery);
}
BENCHMARK(BM_DeliveryVsCurl50MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

BENCHMARK_MAIN();
