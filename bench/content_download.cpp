// Content download over loopback: the delivery service fetching a bundle (stream to disk, SHA-256, flush,
// rename into the cache) against the curl command fetching the same payload files from the same server in
// the same run, for one 50 MB file and for twenty 2 MB files, and the time from the end of a download to
// its template being ready.

#include "platform/WaitingDispatcher.h"
#include "platform/delivery/ContentServer.h"
#include "platform/delivery/DeliveryService.h"
#include "platform/delivery/Sha256.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using velmora::delivery::ContentServer;
using velmora::delivery::DeliveryOptions;
using velmora::delivery::DeliveryService;
using velmora::delivery::Sha256;

constexpr std::size_t kMiB = 1024 * 1024;

// A bundle of `count` payload files of `bytes` each, beside a small template.
struct BundleShape {
  const char* label;
  std::size_t count;
  std::size_t bytes;

  std::size_t TotalBytes() const { return count * bytes; }
  std::string FileName(std::size_t index) const {
    return count == 1 ? std::string("Bench50.bin") : "part" + std::to_string(index) + ".bin";
  }
};

constexpr BundleShape kOneLarge{"bench50", 1, 50 * kMiB};
constexpr BundleShape kManySmall{"bench20x2", 20, 2 * kMiB};

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(std::size_t size, std::uint64_t seed) {
  std::string bytes(size, '\0');
  std::mt19937_64 random(seed);
  for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
    const auto value = random();
    std::memcpy(bytes.data() + i, &value, 8);
  }
  return bytes;
}

std::string ManifestEntry(const std::string& path, const std::string& bytes) {
  return R"({"path": ")" + path + R"(", "size": )" + std::to_string(bytes.size()) + R"(, "sha256": ")" +
         Sha256::HexOf(bytes.data(), bytes.size()) + R"("})";
}

void WriteBundle(const fs::path& bundles, const BundleShape& shape) {
  const fs::path folder = bundles / shape.label;
  const std::string templateJson = R"({"name": "Bench", "components": []})";
  WriteFile(folder / "Bench.template.json", templateJson);
  std::string files = ManifestEntry("Bench.template.json", templateJson);
  for (std::size_t i = 0; i < shape.count; ++i) {
    const std::string bytes = RandomBytes(shape.bytes, 42 + i);
    WriteFile(folder / shape.FileName(i), bytes);
    files += ", " + ManifestEntry(shape.FileName(i), bytes);
  }
  WriteFile(folder / "manifest.json", std::string(R"({"label": ")") + shape.label +
                                          R"(", "template": "Bench.template.json", "files": [)" + files +
                                          "]}");
}

// The bundle folders, a loopback server in front of them, and a cache folder, for the whole run.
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
    WriteBundle(bundles, kOneLarge);
    WriteBundle(bundles, kManySmall);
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

DownloadTimes TimedDownload(DeliveryService& service, velmora::platform::WaitingDispatcher& dispatcher,
                            const char* label) {
  DownloadTimes times;
  std::optional<bool> downloaded;
  std::optional<bool> ready;
  Clock::time_point doneAt;
  const auto start = Clock::now();
  service.Download(label, {}, [&](const velmora::platform::ContentResult<std::uint64_t>& result) {
    doneAt = Clock::now();
    downloaded = result.Ok();
    service.LoadTemplate(
        label, [&](const velmora::platform::ContentResult<velmora::platform::TemplateAsset>& asset) {
          ready = asset.Ok();
        });
  });
  // The benchmark thread plays the main thread.
  dispatcher.RunUntil([&] { return ready.has_value() || (downloaded.has_value() && !*downloaded); },
                      std::chrono::seconds(600));
  const auto end = Clock::now();
  times.download = std::chrono::duration<double>(doneAt - start).count();
  times.templateReady = std::chrono::duration<double>(end - doneAt).count();
  times.ok = downloaded.value_or(false) && ready.value_or(false);
  return times;
}

// One curl command for all the payload files, as one connection, like the service's transfer.
double TimedCurl(const BundleShape& shape) {
  std::string command = "curl -sf";
  for (std::size_t i = 0; i < shape.count; ++i) {
    const fs::path out = TheSetup().root / ("curl" + std::to_string(i) + ".bin");
    command += " -o '" + out.string() + "' '" + TheSetup().server->BaseAddress() + "/" + shape.label + "/" +
               shape.FileName(i) + "'";
  }
  const auto start = Clock::now();
  const int status = std::system(command.c_str());
  const auto end = Clock::now();
  return status == 0 ? std::chrono::duration<double>(end - start).count() : -1.0;
}

std::unique_ptr<DeliveryService> MakeService(velmora::platform::WaitingDispatcher& dispatcher) {
  DeliveryOptions options;
  options.baseAddress = TheSetup().server->BaseAddress();
  options.cacheRoot = TheSetup().cache;
  return std::make_unique<DeliveryService>(std::move(options), dispatcher);
}

void BM_DeliveryDownload50MB(benchmark::State& state) {
  velmora::platform::WaitingDispatcher dispatcher;
  auto service = MakeService(dispatcher);
  double ready = 0;
  for (auto _ : state) {
    service->ClearAll();
    const auto times = TimedDownload(*service, dispatcher, kOneLarge.label);
    if (!times.ok) {
      state.SkipWithError("download failed");
      break;
    }
    state.SetIterationTime(times.download);
    ready += times.templateReady;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kOneLarge.TotalBytes()));
  state.counters["template_ready_us"] =
      benchmark::Counter(ready * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DeliveryDownload50MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_CurlCommand50MB(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = TimedCurl(kOneLarge);
    if (seconds < 0) {
      state.SkipWithError("curl failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kOneLarge.TotalBytes()));
}
BENCHMARK(BM_CurlCommand50MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// Alternates the two in one loop, swapping which goes first every round, so that both see the same
// machine state. `ratio` is the service's throughput over curl's over all rounds (1 = as fast as curl);
// `median_ratio` is that of the middle round, which one disturbed round does not move.
void DeliveryVsCurl(benchmark::State& state, const BundleShape& shape) {
  velmora::platform::WaitingDispatcher dispatcher;
  auto service = MakeService(dispatcher);
  double delivery = 0;
  double curl = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    service->ClearAll();
    double curlSeconds = 0;
    DownloadTimes times;
    if (ratios.size() % 2 == 0) {
      curlSeconds = TimedCurl(shape);
      times = TimedDownload(*service, dispatcher, shape.label);
    } else {
      times = TimedDownload(*service, dispatcher, shape.label);
      curlSeconds = TimedCurl(shape);
    }
    if (curlSeconds < 0 || !times.ok) {
      state.SkipWithError("a download failed");
      break;
    }
    curl += curlSeconds;
    delivery += times.download;
    ratios.push_back(curlSeconds / times.download);
    state.SetIterationTime(times.download + curlSeconds);
  }
  if (ratios.empty()) {
    return;
  }
  const double mib = static_cast<double>(shape.TotalBytes()) / static_cast<double>(kMiB);
  const auto rounds = static_cast<double>(ratios.size());
  std::sort(ratios.begin(), ratios.end());
  state.counters["delivery_MiBps"] = benchmark::Counter(rounds * mib / delivery);
  state.counters["curl_MiBps"] = benchmark::Counter(rounds * mib / curl);
  state.counters["ratio"] = benchmark::Counter(curl / delivery);
  state.counters["median_ratio"] = benchmark::Counter(ratios[ratios.size() / 2]);
}

void BM_DeliveryVsCurl50MB(benchmark::State& state) { DeliveryVsCurl(state, kOneLarge); }
BENCHMARK(BM_DeliveryVsCurl50MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_DeliveryVsCurl20x2MB(benchmark::State& state) { DeliveryVsCurl(state, kManySmall); }
BENCHMARK(BM_DeliveryVsCurl20x2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

BENCHMARK_MAIN();
