// One phone frame with the living room, five placed monuments and the home view's UI, on Mesa's software
// renderer: drawn headless at 1080 x 2400, the same frame with its screenshot written (what a screenshot
// adds to its frame), the PNG encoding alone, and the desktop window presenting it at its default size
// (needs a display; run under xvfb-run).

#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RoomScene.h"
#include "platform/sim/SimScreen.h"
#include "platform/sim/ar/SimWorld.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace velmora;

constexpr glm::ivec2 kScreen{1080, 2400};
constexpr int kMonuments = 5;

class QuietLog final : public platform::Log {
public:
  void Write(platform::LogLevel, std::string_view) override {}
};

struct Scene {
  std::unique_ptr<engine::World> world;
  std::unique_ptr<render::HeadlessRenderer> renderer;
  render::FrameOptions options;
  render::RoomScene room;
};

Scene& Shared() {
  static Scene scene = [] {
    Scene s;
    const fs::path content = VELMORA_CONTENT_DIR;
    platform::Services services;
    services.log = std::make_unique<QuietLog>();
    services.screen = std::make_unique<sim::SimScreen>(kScreen.x, kScreen.y, 420.0f, 60.0f);
    s.world = std::make_unique<engine::World>(std::move(services));
    std::string error;
    auto room = sim::SimWorld::FromFile(content / "worlds/living-room.json", error);
    if (!room) {
      std::cerr << "render_frame: " << error << "\n";
      std::exit(1);
    }
    s.room = render::RoomScene::FromRoom(*room, content / "markers");
    s.options.fallbackCamera = room->StartCamera();
    // Five monuments in a half ring in front of the phone, the home view over them.
    const engine::Template monument =
        engine::Template::FromFile(content / "bundles/monument08/Monument08.template.json", &error);
    for (int i = 0; i < kMonuments; ++i) {
      engine::SceneObject* placed = s.world->Instantiate(monument);
      const float angle = glm::radians(-60.0f + 120.0f * static_cast<float>(i) / (kMonuments - 1));
      placed->GetTransform().SetLocalPosition({2.6f * std::sin(angle), 0.0f, 1.0f + 2.6f * std::cos(angle)});
      placed->GetTransform().SetLocalEulerAngles({0.0f, 180.0f + glm::degrees(angle), 0.0f});
    }
    s.world->Instantiate(engine::Template::FromFile(content / "views/HomeView.json", &error));
    s.world->Step();
    return s;
  }();
  return scene;
}

// The headless renderer is made only when a headless case runs: an EGL context made current on the
// thread would keep the window's GL context from becoming current (run the window case on its own).
render::HeadlessRenderer& Headless() {
  Scene& scene = Shared();
  if (!scene.renderer) {
    std::string error;
    scene.renderer = render::HeadlessRenderer::Create(kScreen, &scene.world->Log(), error);
    if (!scene.renderer) {
      std::cerr << "render_frame: " << error << "\n";
      std::exit(1);
    }
    scene.renderer->Frames().SetRoom(scene.room);
  }
  return *scene.renderer;
}

void BM_RenderFrame(benchmark::State& state) {
  Scene& scene = Shared();
  render::RgbaImage frame;
  for (auto _ : state) {
    Headless().Capture(*scene.world, scene.options, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame without its UI: what the room and the monuments cost alone.
void BM_RenderSceneOnly(benchmark::State& state) {
  Scene& scene = Shared();
  render::FrameOptions options = scene.options;
  options.ui = false;
  render::RgbaImage frame;
  for (auto _ : state) {
    Headless().Capture(*scene.world, options, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_RenderSceneOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame whose picture is also saved, the way a scenario's screenshot step does it: drawn into the
// writer's spare storage and handed to its thread. The writer waits for each file before the next
// frame's timing starts, so encoding never overlaps the frame that is timed; what is left is the cost on
// the frame thread.
void BM_RenderFrameWithScreenshot(benchmark::State& state) {
  Scene& scene = Shared();
  const fs::path file = fs::temp_directory_path() / "velmora-bench-shot.png";
  render::PngWriter writer;
  std::string error;
  for (auto _ : state) {
    render::RgbaImage frame = writer.TakeSpare();
    Headless().Capture(*scene.world, scene.options, frame);
    if (!writer.Write(file, std::move(frame), error))
      state.SkipWithError(error.c_str());
    state.PauseTiming();
    for (const render::PngWriter::Outcome& outcome : writer.Wait())
      if (!outcome.error.empty())
        state.SkipWithError(outcome.error.c_str());
    state.ResumeTiming();
  }
  fs::remove(file);
}
BENCHMARK(BM_RenderFrameWithScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  Scene& scene = Shared();
  std::string error;
  auto window = desktop::DesktopWindow::Create(kScreen, &scene.world->Log(), error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  window->Frames().SetRoom(scene.room);
  for (auto _ : state)
    window->Present(*scene.world, scene.options, {});
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["width"] = window->WindowSize().x;
  state.counters["height"] = window->WindowSize().y;
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodePng(benchmark::State& state) {
  Scene& scene = Shared();
  const render::RgbaImage frame = Headless().Capture(*scene.world, scene.options);
  const fs::path file = fs::temp_directory_path() / "velmora-bench-frame.png";
  std::string error;
  for (auto _ : state) {
    if (!render::WritePng(file, frame, error, static_cast<int>(state.range(0))))
      state.SkipWithError(error.c_str());
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(file));
  fs::remove(file);
}
BENCHMARK(BM_EncodePng)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
