// A screen recording of 10 s of the phone (30 frames a second at 1080 x 2400): the living room with five
// placed monuments drawn headless on Mesa's software renderer, each picture encoded to H.264 in an MP4
// with a 48 kHz tone as its sound. Reports the drawing and the encoding apart, each as a share of the
// 10 s recorded; their sum is the ratio to real time (below 1: the recorder keeps up). Run it on two
// cores as a phone-sized budget: taskset -c 0,1 bench_screen_recording.

#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/media/Mp4Encoder.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/RoomScene.h"
#include "platform/sim/SimScreen.h"
#include "platform/sim/ar/SimWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>

namespace {

namespace fs = std::filesystem;
using namespace velmora;
using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 kScreen{1080, 2400};
constexpr int kMonuments = 5;
constexpr int kFrameRate = 30;
constexpr double kSeconds = 10.0;

class QuietLog final : public platform::Log {
public:
  // Drops each message, so log output adds nothing to the timings.
  void Write(platform::LogLevel, std::string_view) override {}
};

// Reads a steady clock, so a change of the system time during a run can't distort the sums.
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Builds the scene once outside the timed loop, then records the whole clip in each iteration,
// adding the time of every step to either the drawing sum or the encoding sum.
void BM_RecordTenSeconds(benchmark::State& state) {
  const fs::path content = VELMORA_CONTENT_DIR;
  platform::Services services;
  services.log = std::make_unique<QuietLog>();
  services.screen = std::make_unique<sim::SimScreen>(kScreen.x, kScreen.y, 420.0f, 60.0f);
  engine::World world(std::move(services));
  std::string error;
  auto room = sim::SimWorld::FromFile(content / "worlds/living-room.json", error);
  auto renderer = render::HeadlessRenderer::Create(kScreen, &world.Log(), error);
  if (!room || !renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer->Frames().SetRoom(render::RoomScene::FromRoom(*room, content / "markers"));
  render::FrameOptions options;
  options.fallbackCamera = room->StartCamera();
  const engine::Template monument =
      engine::Template::FromFile(content / "bundles/monument08/Monument08.template.json", &error);
  for (int i = 0; i < kMonuments; ++i) {
    engine::SceneObject* placed = world.Instantiate(monument);
    // Spreads the monuments evenly from -50° to 50°: i = 0 gives -50°, i = 1 gives -25°, and i = 2
    // gives 0°, which puts the middle one at (0, 0, 3.4), turned by 180°.
    const float angle = glm::radians(-50.0f + 100.0f * static_cast<float>(i) / (kMonuments - 1));
    placed->GetTransform().SetLocalPosition({2.4f * std::sin(angle), 0.0f, 1.0f + 2.4f * std::cos(angle)});
    placed->GetTransform().SetLocalEulerAngles({0.0f, 180.0f + glm::degrees(angle), 0.0f});
  }
  world.Step();

  platform::RecorderSettings settings;
  settings.width = kScreen.x;
  settings.height = kScreen.y;
  settings.frameRate = kFrameRate;
  settings.sampleRate = 48000;
  settings.channels = 1;
  settings.videoBitRate = 5909760;
  settings.keyFrameInterval = 3.0;
  const fs::path file = fs::temp_directory_path() / "velmora-bench-recording.mp4";
  const int frames = static_cast<int>(kSeconds * kFrameRate);
  // One picture's worth of sound: 48000 / 30 = 1600 samples, so 300 pictures carry 480,000
  // samples, exactly 10 s. The division is an integer one, so a frame rate that doesn't divide
  // 48000 would leave the sound shorter than the video.
  std::vector<float> tone(48000 / kFrameRate);
  double draw = 0.0, encode = 0.0;
  for (auto _ : state) {
    // Each iteration writes to the same path, so the size read after the loop is that of the last
    // recording. Opening counts in neither sum.
    auto encoder = media::Mp4Encoder::Open(file, settings, error);
    if (!encoder) {
      state.SkipWithError(error.c_str());
      return;
    }
    // Runs on across the pictures, so the sine continues from one block to the next without a jump
    // in phase.
    std::size_t sample = 0;
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / kFrameRate;
      auto start = Clock::now();
      render::RgbaImage camera;
      renderer->CaptureLayers(world, options, &camera, nullptr);
      draw += Since(start);
      // The encoding time starts here, so it also takes in the making of the tone.
      start = Clock::now();
      platform::Picture picture{camera.width, camera.height, std::move(camera.pixels)};
      for (float& s : tone)
        s = 0.25f * static_cast<float>(
                        std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(sample++) / 48000));
      // Picture and sound of one step share the time stamp t, for example 1.0 s at i = 30.
      if (!encoder->AddFrame(picture, t, error) || !encoder->AddSamples(tone.data(), tone.size(), t, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      encode += Since(start);
    }
    // Closing is timed as encoding too, since finishing the file is part of the cost of a
    // recording.
    const auto start = Clock::now();
    encoder->Close(error);
    encode += Since(start);
  }
  // The sums cover all iterations, so they are divided by the runs first: 4 s of drawing in one
  // run gives a share of 0.4.
  const double runs = static_cast<double>(state.iterations());
  state.counters["draw_share"] = draw / runs / kSeconds;
  state.counters["encode_share"] = encode / runs / kSeconds;
  state.counters["ratio_to_real_time"] = (draw + encode) / runs / kSeconds;
  std::error_code ec;
  state.counters["file_mb"] = static_cast<double>(fs::file_size(file, ec)) / 1e6;
  fs::remove(file, ec);
}
// One iteration is already 300 pictures, so the count is fixed instead of letting the library
// choose it.
BENCHMARK(BM_RecordTenSeconds)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
