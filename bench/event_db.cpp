// Time from a document update to the live query's snapshot callback on the main thread, for the
// PostgreSQL back end (a throwaway server started with scripts/pg-test-server.sh, or the one named by
// VELMORA_PG_ADDRESS) and, for comparison, the embedded SQLite one. Reports the median over 100 updates.
#include "platform/DocumentDatabase.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/cloud/DocumentDatabaseFactory.h"

#include "platform/WaitingDispatcher.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Climbs from this source file's compile-time path to the folder above bench, so the source tree
// must still be there when the program runs.
std::filesystem::path Script() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts" / "pg-test-server.sh";
}

// Returns the last line the command prints, without its newline. A failed start or a non-zero exit
// status gives an empty string, which is how callers recognise failure.
std::string Run(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
      output = buffer; // the address is the last line
    }
    if (pclose(pipe) != 0) {
      output.clear();
    }
  }
  while (!output.empty() && output.back() == '\n') {
    output.pop_back();
  }
  return output;
}

// The server of this program run, started on first use and removed at exit.
struct BenchServer {
  // Stays empty when the address comes from the environment, so the destructor removes only a
  // server whose folder was created here.
  std::filesystem::path folder;
  std::string address;
  BenchServer() {
    if (const char* given = std::getenv("VELMORA_PG_ADDRESS")) {
      address = given;
      return;
    }
    auto pattern = (std::filesystem::temp_directory_path() / "velmora-pg-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards pattern holds the real folder
    // name.
    if (mkdtemp(pattern.data())) {
      folder = pattern;
      address = Run("'" + Script().string() + "' start '" + folder.string() + "'");
    }
  }
  ~BenchServer() {
    if (!folder.empty()) {
      Run("'" + Script().string() + "' remove '" + folder.string() + "'");
    }
  }
};

// The callbacks write to these locals while RunUntil runs the dispatcher on this thread; each wait
// gives up after ten seconds.
void UpdateToSnapshot(benchmark::State& state, const std::string& address) {
  auto device = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(getpid()));
  velmora::platform::WaitingDispatcher dispatcher;
  auto database = velmora::cloud::CreateDocumentDatabase(address, device, dispatcher);
  bool stored = false;
  database->Set("events", "bench", {{"name", "bench"}, {"n", 0}}, [&](auto result) { stored = result.Ok(); });
  // -1 means that no snapshot has shown the document yet, which keeps it distinct from the initial
  // value 0.
  int latest = -1;
  std::string error;
  auto query = database->Listen("events", [&](const velmora::platform::QuerySnapshot& snapshot) {
    error = snapshot.error;
    for (const auto& document : snapshot.documents) {
      if (document.Id() == "bench") {
        latest = document.Data().value("n", -1);
      }
    }
  });
  // Waits for both the stored write and its snapshot, so the first timed update does not include
  // connection and setup work.
  if (!dispatcher.RunUntil([&] { return stored && latest == 0; }, std::chrono::seconds(10))) {
    state.SkipWithError(("no first snapshot from " + address + ": " + error).c_str());
    return;
  }
  std::vector<double> latencies;
  int n = 0;
  for (auto _ : state) {
    // Every update writes a number not used before, so latest == n can only come from this
    // update's snapshot, not from an earlier one.
    ++n;
    const auto start = Clock::now();
    database->Update("events", "bench", "n", n, {});
    if (!dispatcher.RunUntil([&] { return latest == n; }, std::chrono::seconds(10))) {
      state.SkipWithError("the update never reached the live query");
      break;
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    latencies.push_back(elapsed.count());
    state.SetIterationTime(elapsed.count());
  }
  if (!latencies.empty()) {
    std::sort(latencies.begin(), latencies.end());
    // With 100 sorted samples this picks index 50, the upper of the two middle values. Seconds
    // become milliseconds.
    state.counters["median_ms"] = latencies[latencies.size() / 2] * 1000.0;
    state.counters["max_ms"] = latencies.back() * 1000.0;
  }
  // The live query goes before the database it came from, and both are gone before the device
  // folder is deleted.
  query.reset();
  database.reset();
  std::filesystem::remove_all(device);
}

void BM_PostgresUpdateToSnapshot(benchmark::State& state) {
  // Being static inside the function, the server is not started at all when a filter leaves this
  // benchmark out.
  static BenchServer server;
  if (server.address.empty()) {
    state.SkipWithError("no PostgreSQL server: install the postgresql package or set VELMORA_PG_ADDRESS");
    return;
  }
  UpdateToSnapshot(state, server.address);
}

void BM_SqliteUpdateToSnapshot(benchmark::State& state) { UpdateToSnapshot(state, "sqlite:events.sqlite"); }

} // namespace

// Manual time makes the library report the latencies passed to SetIterationTime, and the fixed
// count gives the median its 100 samples.
BENCHMARK(BM_PostgresUpdateToSnapshot)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteUpdateToSnapshot)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
