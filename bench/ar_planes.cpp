// Per-frame cost of the AR plane path with 200 tracked planes: the provider's update, the plane manager
// bringing its 200 plane objects up to date and raising its notification, and the screen-centre ray
// cast that placement runs every frame.

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARPlaneManager.h"
#include "engine/ar/ARRaycastManager.h"
#include "engine/ar/ARSession.h"
#include "platform/sim/SimLog.h"
#include "platform/sim/SimScreen.h"
#include "platform/sim/ar/SimARProvider.h"
#include "platform/sim/ar/SimGeometry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace velmora;

constexpr int kColumns = 8;
constexpr int kRows = 25; // 200 surfaces
constexpr float kSpacing = 0.45f;

// A hall of 200 small table tops seen from 11 m above, all of them tracked planes.
struct PlaneHall {
  PlaneHall() {
    sim::SimWorld hall;
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        sim::SimSurface top;
        top.name = "Top" + std::to_string(row * kColumns + column);
        top.kind = "table";
        top.center = {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kSpacing,
                      0.5f + 0.01f * static_cast<float>(column),
                      (static_cast<float>(row) - (kRows - 1) / 2.0f) * kSpacing};
        top.size = {0.4f, 0.4f};
        names.push_back(top.name);
        centres.push_back(top.center);
        hall.AddSurface(top);
      }
    hall.SetStartCamera({{kSpacing / 2, 11.5f, 0.0f}, sim::RotationFromEuler({90, 0, 0})});
    sim::SimARSettings settings;
    settings.detectionRange = 20.0f;

    platform::Services services;
    services.log = std::make_unique<sim::SimLog>();
    services.screen = std::make_unique<sim::SimScreen>(1080, 2400, 420.0f, 60.0f);
    auto provider = std::make_unique<sim::SimARProvider>(std::move(hall), settings);
    ar = provider.get();
    services.ar = std::move(provider);
    world = std::make_unique<engine::World>(std::move(services));
    engine::SceneObject& object = world->CreateObject("AR");
    object.AddComponent<engine::ARSession>();
    planes = &object.AddComponent<engine::ARPlaneManager>();
    raycasts = &object.AddComponent<engine::ARRaycastManager>();
    planes->planesChanged.Subscribe([this](const engine::ARPlanesChangedEventArgs& args) {
      changed += args.added.size() + args.updated.size();
    });
    world->StepFrames(31);
  }

  std::unique_ptr<engine::World> world;
  sim::SimARProvider* ar = nullptr;
  engine::ARPlaneManager* planes = nullptr;
  engine::ARRaycastManager* raycasts = nullptr;
  std::vector<std::string> names;
  std::vector<glm::vec3> centres;
  std::size_t changed = 0;
};

// Every plane changes each frame (the tracking refines all surfaces by a millimetre).
void BM_FrameWith200UpdatedPlanes(benchmark::State& state) {
  PlaneHall hall;
  if (hall.planes->TrackableCount() != kColumns * kRows) {
    state.SkipWithError("not every surface became a plane");
    return;
  }
  std::vector<engine::ARRaycastHit> hits;
  float lift = 0.0f;
  for (auto _ : state) {
    lift = lift > 0.0f ? 0.0f : 0.001f;
    for (std::size_t i = 0; i < hall.names.size(); ++i)
      hall.ar->MoveSurface(hall.names[i], hall.centres[i] + glm::vec3(0, lift, 0));
    hall.world->Step();
    hall.raycasts->Raycast(glm::vec2(540, 1200), hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["planes_updated_per_frame"] =
      benchmark::Counter(static_cast<double>(hall.changed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWith200UpdatedPlanes)->Unit(benchmark::kMicrosecond);

// The same scene when nothing changes: detection still looks at every surface.
void BM_FrameWith200SteadyPlanes(benchmark::State& state) {
  PlaneHall hall;
  std::vector<engine::ARRaycastHit> hits;
  for (auto _ : state) {
    hall.world->Step();
    hall.raycasts->Raycast(glm::vec2(540, 1200), hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_FrameWith200SteadyPlanes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
