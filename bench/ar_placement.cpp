// Per-frame cost of the application's AR content in a hall of small table tops, all tracked planes:
// - one frame of Gallery placement with 200 planes (the indicator follows the plane under the screen
//   centre; every plane's visualizer runs), beside the same scene on the home view as a baseline;
// - one frame of the home view with 20 placed monuments and 50 planes;
// - the curve of a home-view frame over N monuments placed through the application (N = 1, 10, 50, 200)
//   and P planes from the world's surfaces (P = 10, 100, 500).

#include "ar/ARContentManager.h"
#include "ar/PlaceableModel.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ar/ARPlaneManager.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/ar/SimARProvider.h"
#include "platform/sim/ar/SimGeometry.h"
#include "startup/Launch.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace velmora;
using AppMode = ApplicationManager::AppMode;

constexpr int kColumns = 8;
constexpr float kSpacing = 0.45f;
constexpr float kCameraHeight = 11.5f;

// The main scene in a hall of `tables` table tops seen from above, started up to Gallery's home view
// with every table a tracked plane.
struct AppHall {
  explicit AppHall(int tables, int columns = kColumns, float cameraHeight = kCameraHeight) {
    const int rows = (tables + columns - 1) / columns;
    nlohmann::json surfaces = nlohmann::json::array();
    for (int i = 0; i < tables; ++i) {
      const glm::vec3 center{
          (static_cast<float>(i % columns) - static_cast<float>(columns - 1) / 2.0f) * kSpacing,
          0.5f + 0.01f * static_cast<float>(i % columns),
          (static_cast<float>(i / columns) - static_cast<float>(rows - 1) / 2.0f) * kSpacing};
      centres.push_back(center);
      surfaces.push_back({{"name", "Top" + std::to_string(i)},
                          {"kind", "table"},
                          {"center", {center.x, center.y, center.z}},
                          {"size", {0.4f, 0.4f}}});
    }
    startup::AppOptions options;
    options.contentDir = VELMORA_CONTENT_DIR;
    options.prefs = {{"FinishOnBoard", 1}};
    // Seen from above: the start camera looks straight down from cameraHeight.
    options.worldData = {{"name", "Hall"},
                         {"camera", {{"position", {kSpacing / 2, cameraHeight, 0}}, {"euler", {90, 0, 0}}}},
                         {"surfaces", std::move(surfaces)}};
    options.arSettings = sim::ARSettingsFor(options.device);
    options.arSettings->detectionRange = 2 * cameraHeight;
    std::string error;
    std::optional<startup::Launched> launched = startup::Launch(std::move(options), error);
    if (!launched)
      throw std::runtime_error(error);
    device = std::move(launched->device);
    world = std::move(launched->world);
    ar = launched->ar;
    world->Step();
    app().StartARApplication();
    app().SetCurrentAppMode(AppMode::Gallery);
    app().OpenHome();
    content().TogglePlaneDetection(true);
    StepUntil([&] { return content().GetNumberOfARPlanes() >= tables; }, 600 + 2 * tables);
    planes = content().GetNumberOfARPlanes();
  }

  static platform::Pose Above(glm::vec3 point) {
    return {point + glm::vec3(0, kCameraHeight, 0), sim::RotationFromEuler({90, 0, 0})};
  }
  ApplicationManager& app() { return ApplicationManager::instance(); }
  ARContentManager& content() { return ARContentManager::instance(); }
  void StepUntil(const std::function<bool()>& condition, int frames) {
    for (int i = 0; i < frames && !condition(); ++i)
      world->Step();
  }
  // Opens placement of the monument and waits until its indicator stands on a plane.
  bool Indicate(Monuments monument) {
    content().SetSelectedMonument(monument);
    app().OpenPlacementMode();
    StepUntil([&] { return content().IsIndicatorWithinARPlane(); }, 120);
    return content().IsIndicatorWithinARPlane();
  }

  std::unique_ptr<sim::SimDevice> device;
  sim::SimARProvider* ar = nullptr;
  std::unique_ptr<engine::World> world;
  std::vector<glm::vec3> centres;
  int planes = 0;
};

void BM_PlacementFrameWith200Planes(benchmark::State& state) {
  AppHall hall(200);
  if (hall.planes < 200 || !hall.Indicate(Monuments::Monument01)) {
    state.SkipWithError("no 200 planes or no indicator");
    return;
  }
  for (auto _ : state)
    hall.world->Step();
  state.counters["planes"] = hall.planes;
  state.counters["indicator_visible"] = hall.content().IsIndicatorWithinARPlane() ? 1 : 0;
}
BENCHMARK(BM_PlacementFrameWith200Planes)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameWith200Planes(benchmark::State& state) {
  AppHall hall(200);
  for (auto _ : state)
    hall.world->Step();
  state.counters["planes"] = hall.planes;
}
BENCHMARK(BM_HomeFrameWith200Planes)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameWith20MonumentsAnd50Planes(benchmark::State& state) {
  AppHall hall(50);
  for (int i = 0; i < 20; ++i) {
    // Each monument on its own table, looked at from straight above.
    hall.ar->SetCameraPose(AppHall::Above(hall.centres[static_cast<std::size_t>(i * 2)]));
    if (!hall.Indicate(i % 2 ? Monuments::Monument02 : Monuments::Monument01)) {
      state.SkipWithError("no indicator");
      return;
    }
    hall.app().ConfirmModelPlacement();
    hall.world->StepFrames(250); // the spin and the way back home
  }
  const auto placed = hall.world->FindObjectsOfType<PlaceableModel>(true).size();
  if (placed != 20) {
    state.SkipWithError("not 20 monuments");
    return;
  }
  for (auto _ : state)
    hall.world->Step();
  state.counters["planes"] = hall.planes;
  state.counters["monuments"] = static_cast<double>(placed);
}
BENCHMARK(BM_HomeFrameWith20MonumentsAnd50Planes)->Unit(benchmark::kMicrosecond);

// N monuments placed one after another through the application, each on a table (taken in turn when
// there are fewer tables than monuments), in a hall of P tracked table tops.
void BM_HomeFrameCurve(benchmark::State& state) {
  const int monuments = static_cast<int>(state.range(0));
  // Twelve tables abreast, seen from high enough that the narrow side of the view spans them all.
  AppHall hall(static_cast<int>(state.range(1)), 12, 25.0f);
  if (hall.planes < state.range(1)) {
    state.SkipWithError("not every table became a plane");
    return;
  }
  for (int i = 0; i < monuments; ++i) {
    hall.ar->SetCameraPose(AppHall::Above(hall.centres[static_cast<std::size_t>(i) % hall.centres.size()]));
    if (!hall.Indicate(i % 2 ? Monuments::Monument02 : Monuments::Monument01)) {
      state.SkipWithError("no indicator");
      return;
    }
    hall.app().ConfirmModelPlacement();
    hall.world->StepFrames(250); // the spin and the way back home
  }
  const auto placed = hall.world->FindObjectsOfType<PlaceableModel>(true).size();
  if (placed != static_cast<std::size_t>(monuments)) {
    state.SkipWithError("not every monument was placed");
    return;
  }
  for (auto _ : state)
    hall.world->Step();
  state.counters["planes"] = hall.planes;
  state.counters["monuments"] = static_cast<double>(placed);
}
BENCHMARK(BM_HomeFrameCurve)
    ->ArgNames({"monuments", "planes"})
    ->ArgsProduct({{1, 10, 50, 200}, {10, 100, 500}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
