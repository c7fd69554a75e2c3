// Cost of one snapshot of the "events" collection on the main thread: reading 1,000 event documents into
// records, and the whole snapshot processing of the event feed (records, one folder per event, the time
// check with one live event), for later snapshots in which none, one or all documents changed. Hero pictures
// are not fetched (no file store), so only the main thread's share is measured; the downloads run on the
// store's worker.
#include "engine/World.h"
#include "events/APIManager.h"
#include "platform/DocumentDatabase.h"
#include "platform/Files.h"
#include "platform/sim/SimDevice.h"
#include "startup/Launch.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using nlohmann::json;
constexpr std::int64_t kStart = 1'798'020'000; // the simulated device's start, 2026-12-23T10:00:00Z

// Documents shaped as operators write them: five questions, three featured monuments, every field set.
// Event 500 is live; the others lie in the past or the future. `edition` goes into the name of the events
// that `edited` selects, so two editions differ in exactly those documents.
velmora::platform::QuerySnapshot MakeSnapshot(
    int count, int edition = 0, bool (*edited)(int) = [](int) { return true; },
    const char* idPrefix = "event") {
  velmora::platform::QuerySnapshot snapshot;
  for (int i = 0; i < count; ++i) {
    const std::int64_t offset = (i == 500) ? -1800 : (i < 500 ? -86400 * (i + 1) : 86400 * i);
    json points = json::array();
    for (int p = 0; p < 3; ++p)
      points.push_back({{"id", p},
                        {"location", {40.1 + p, -75.2}},
                        {"altitude", "0"},
                        {"altitudeMode", "relative"},
                        {"name", "Monument0" + std::to_string(p + 4)},
                        {"meshId", "m"},
                        {"movementSmoothing", "0.1"},
                        {"maxNumberOfLocationUpdates", "4"},
                        {"useMovingAverage", false},
                        {"hideObjectUtilItIsPlaced", true}});
    const std::string name = "Event " + std::to_string(i) + (edited(i) ? " " + std::to_string(edition) : "");
    json document = {{"name", name},
                     {"sponsorImg", "gs://bucket/sponsor.png"},
                     {"heroImg", "gs://bucket/hero" + std::to_string(i) + ".png"},
                     {"startDateTime", {{"seconds", kStart + offset}, {"nanoseconds", 0}}},
                     {"endDateTime", {{"seconds", kStart + offset + 3600}, {"nanoseconds", 0}}},
                     {"calEvent", "https://example.invalid/cal"},
                     {"cityStateLocation", "Town, ST"},
                     {"address", {"1 Main Street", "Town"}},
                     {"directionsLink", "https://example.invalid/map"},
                     {"copy", std::string(400, 'x')},
                     {"rsvpLink", "https://example.invalid/rsvp"},
                     {"eventLink", "https://example.invalid/event"},
                     {"loadingQuestions", {"q0", "q1", "q2", "q3", "q4"}},
                     {"featCopy", "Featured"},
                     {"featImg", "gs://bucket/feat.png"},
                     {"calendar", {"2026-12-23"}},
                     {"activities", {"talk", "walk"}},
                     {"geolocationData", points}};
    char id[24];
    std::snprintf(id, sizeof id, "%s-%05d", idPrefix, i);
    snapshot.documents.emplace_back(id, std::make_shared<const json>(std::move(document)));
  }
  return snapshot;
}

// A world on the simulated device with only the event feed in it.
struct FeedWorld {
  FeedWorld() {
    velmora::startup::AppOptions options;
    options.contentDir = VELMORA_CONTENT_DIR;
    options.managers = {"APIManager"};
    std::string error;
    std::optional<velmora::startup::Launched> launched = velmora::startup::Launch(std::move(options), error);
    if (!launched)
      throw std::runtime_error(error);
    device = std::move(launched->device);
    world = std::move(launched->world);
    api = &velmora::APIManager::instance();
  }
  ~FeedWorld() {
    world.reset();
    device.reset();
  }
  std::filesystem::path EventsFolder() { return world->Services().files->PersistentDataFolder() / "events"; }

  std::unique_ptr<velmora::sim::SimDevice> device;
  std::unique_ptr<velmora::engine::World> world;
  velmora::APIManager* api = nullptr;
};

void BM_ConvertEventDocuments(benchmark::State& state) {
  const auto snapshot = MakeSnapshot(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& document : snapshot.documents) {
      auto conversion = document.ConvertTo<velmora::EventData>();
      benchmark::DoNotOptimize(conversion);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConvertEventDocuments)->Arg(1000)->Unit(benchmark::kMillisecond);

// Later snapshots of the very same documents: the folders exist already and the live event was seen
// before.
void BM_ProcessSnapshot(benchmark::State& state) {
  FeedWorld feed;
  const auto snapshot = MakeSnapshot(static_cast<int>(state.range(0)));
  feed.api->OnEventUpdate(snapshot);
  for (auto _ : state)
    feed.api->OnEventUpdate(snapshot);
  if (feed.api->currentEventId != "event-00500")
    state.SkipWithError("the live event was not found");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProcessSnapshot)->Arg(1000)->Unit(benchmark::kMillisecond);

// A live query hands out the document it parsed before while its stored text is unchanged, so a later
// snapshot shares the unchanged documents and holds new ones for the edited. Two editions alternate.
void ProcessEditions(benchmark::State& state, bool (*edited)(int)) {
  FeedWorld feed;
  const int count = static_cast<int>(state.range(0));
  velmora::platform::QuerySnapshot editions[2] = {MakeSnapshot(count, 1, edited),
                                                  MakeSnapshot(count, 1, edited)};
  const velmora::platform::QuerySnapshot second = MakeSnapshot(count, 2, edited);
  for (int i = 0; i < count; ++i)
    editions[1].documents[static_cast<std::size_t>(i)] =
        edited(i) ? second.documents[static_cast<std::size_t>(i)]
                  : editions[0].documents[static_cast<std::size_t>(i)];
  feed.api->OnEventUpdate(editions[1]);
  std::size_t next = 0;
  for (auto _ : state) {
    feed.api->OnEventUpdate(editions[next]);
    next ^= 1;
  }
  if (feed.api->currentEventId != "event-00500")
    state.SkipWithError("the live event was not found");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ProcessSnapshotNoneChanged(benchmark::State& state) {
  ProcessEditions(state, [](int) { return false; });
}
BENCHMARK(BM_ProcessSnapshotNoneChanged)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ProcessSnapshotOneChanged(benchmark::State& state) {
  ProcessEditions(state, [](int i) { return i == 123; });
}
BENCHMARK(BM_ProcessSnapshotOneChanged)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ProcessSnapshotAllChanged(benchmark::State& state) {
  ProcessEditions(state, [](int) { return true; });
}
BENCHMARK(BM_ProcessSnapshotAllChanged)->Arg(1000)->Unit(benchmark::kMillisecond);

// The first snapshot of a run: every event folder is created. Two sets of ids alternate, so that each
// snapshot brings events never seen before.
void BM_ProcessFirstSnapshot(benchmark::State& state) {
  FeedWorld feed;
  const int count = static_cast<int>(state.range(0));
  const velmora::platform::QuerySnapshot sets[2] = {MakeSnapshot(
                                                        count, 0, [](int) { return false; }, "first"),
                                                    MakeSnapshot(
                                                        count, 0, [](int) { return false; }, "other")};
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    std::filesystem::remove_all(feed.EventsFolder(), ignored);
    state.ResumeTiming();
    feed.api->OnEventUpdate(sets[next]);
    next ^= 1;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ProcessFirstSnapshot)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
