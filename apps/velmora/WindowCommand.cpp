/*
 * Runs the application on the simulated device in real time, with a desktop window as its screen
 * and input. After the launch, one loop turns window events into commands and touches, advances
 * the world in fixed time steps, draws it once, and hands the drawn pictures to the camera feed if
 * it wants them. The phone's pose is carried from step to step and shared by simulation, drawing
 * and screenshots. Screenshots finish on another thread, so their outcomes are collected on later
 * passes and once more at the end.
 */
#include "WindowCommand.h"

#include "engine/World.h"
#include "platform/CameraFeed.h"
#include "platform/Log.h"
#include "platform/Permissions.h"
#include "platform/Settings.h"
#include "platform/audio/MixPump.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SoundCardOutput.h"
#include "platform/desktop/WindowControls.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RoomScene.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimFocus.h"
#include "platform/sim/SimPermissions.h"
#include "platform/sim/SimTouches.h"
#include "platform/sim/ar/SimARProvider.h"
#include "startup/Launch.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <iostream>

namespace velmora::cli {

namespace {

namespace fs = std::filesystem;
using platform::PermissionState;

// Real time never runs more than this many simulation frames per drawn frame, so a slow draw slows
// the application down instead of making it jump.
constexpr int kMaxStepsPerDraw = 4;

// Any state other than Granted, including ShouldAsk, turns into Granted; only Granted turns into
// Denied.
void Toggle(sim::SimPermissions& permissions, std::string_view name) {
  const bool granted = permissions.State(name) == PermissionState::Granted;
  permissions.Set(name, granted ? PermissionState::Denied : PermissionState::Granted);
}

// Screenshots are drawn at the device's size and encoded on the writer's thread; their log lines come when
// the file is done.
void Report(const std::vector<render::PngWriter::Outcome>& outcomes, engine::World& world) {
  for (const render::PngWriter::Outcome& outcome : outcomes) {
    if (outcome.error.empty())
      world.Log().Info("Screenshot written to " + outcome.file.string());
    else
      world.Log().Error("Screenshot not written: " + outcome.error);
  }
}

void Apply(desktop::WindowCommand command, sim::SimDevice& device, engine::World& world,
           desktop::DesktopWindow& window, const fs::path& screenshot, const platform::Pose& phone,
           render::PngWriter& writer) {
  using desktop::WindowCommand;
  switch (command) {
  case WindowCommand::LoseFocus: device.Focus().Queue(false); break;
  case WindowCommand::RegainFocus: device.Focus().Queue(true); break;
  case WindowCommand::GrantPermission:
    device.Permissions().AnswerPendingRequest(PermissionState::Granted);
    break;
  case WindowCommand::DenyPermission:
    device.Permissions().AnswerPendingRequest(PermissionState::Denied);
    break;
  case WindowCommand::AskAgainPermission:
    device.Permissions().AnswerPendingRequest(PermissionState::ShouldAsk);
    break;
  case WindowCommand::ToggleCameraPermission: Toggle(device.Permissions(), platform::CameraPermission); break;
  case WindowCommand::ToggleMicrophonePermission:
    Toggle(device.Permissions(), platform::MicrophonePermission);
    break;
  case WindowCommand::Screenshot: {
    std::string error;
    render::FrameOptions frameOptions;
    // The current phone pose goes along as the fallback camera, the same as for the drawn frame,
    // so the picture matches the window. An error from Write is logged at once; the result of the
    // encoding arrives later through Report.
    frameOptions.fallbackCamera = phone;
    if (!writer.Write(screenshot, window.Capture(world, frameOptions), error))
      world.Log().Error("Screenshot not written: " + error);
    break;
  }
  }
}

} // namespace

int RunWindow(const WindowOptions& options) {
  std::string error;
  if (!desktop::DesktopWindow::DisplayAvailable(error)) {
    std::cerr << "velmora window: no display here (" << error << ").\n"
              << "Run a scenario headless instead: velmora run SCENARIO.json --out DIR (screenshots with the "
                 "\"screenshot\" step).\n";
    return 2;
  }
  startup::AppOptions app;
  app.contentDir = options.contentDir;
  app.device.folder = options.device;
  app.deviceOptions.console = true;
  app.worldFile = options.world.empty() ? options.contentDir / "worlds/living-room.json" : options.world;
  // This reference points into app, so the settings must be complete before app is moved into
  // Launch below.
  platform::Settings& settings = app.settings.emplace();
  if (!options.settings.empty() && !settings.LoadFile(options.settings, error)) {
    std::cerr << "velmora window: " << error << "\n";
    return 2;
  }
  settings.LoadEnvironment();
  settings.ResolveContentDir(options.contentDir);
  std::optional<startup::Launched> launched = startup::Launch(std::move(app), error);
  if (!launched) {
    std::cerr << "velmora window: " << error << "\n";
    return 2;
  }
  sim::SimDevice& device = *launched->device;
  engine::World& world = *launched->world;
  sim::SimARProvider& ar = *launched->ar;
  const sim::DeviceConfig& config = device.Config();

  const glm::ivec2 deviceSize(config.screenWidth, config.screenHeight);
  auto window = desktop::DesktopWindow::Create(deviceSize, &world.Log(), error);
  if (!window) {
    std::cerr << "velmora window: " << error
              << "\nRun a scenario headless instead: velmora run SCENARIO.json\n";
    return 2;
  }
  window->Frames().SetRoom(render::RoomScene::FromRoom(ar.World(), options.contentDir / "markers"));
  desktop::WindowControls controls([&](glm::ivec2 p) { return window->ToDevice(p); });
  const fs::path screenshot =
      options.screenshot.empty() ? fs::path("velmora-window.png") : options.screenshot;
  platform::Pose phone = ar.DevicePose();
  render::PngWriter writer;
  world.Log().Info("Desktop window open; press H for the keys");
  auto speaker = desktop::SoundCardOutput::Open(&world.Log());
  // Without a sound card the speaker is null and the samples are dropped, but the mix still
  // advances with the simulation. The input step refers to mix, and mix refers to speaker, so both
  // must live until the last world.Step at the end of this function.
  platform::audio::MixPump mix(*world.Services().audio, [&speaker](const float* stereo, std::size_t frames) {
    if (speaker)
      speaker->Queue(stereo, frames);
  });
  world.AddInputStep([&] { mix.Advance(world.DeltaTime()); });

  // Captures in the window are stamped with the wall clock.
  platform::CameraFeed* feed = world.Services().cameraFeed.get();
  const auto opened = std::chrono::steady_clock::now();
  // The opening time is captured by value, so the feed's clock does not depend on a local variable
  // of this function.
  if (feed)
    feed->SetTimeSource([opened] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    });

  const double frameTime = 1.0 / static_cast<double>(config.fps);
  auto last = std::chrono::steady_clock::now();
  // One frame is owed from the start, so the first pass steps the world before anything is drawn.
  double owed = frameTime;
  int frames = 0;
  while (!controls.QuitRequested() && !world.HasQuit()) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      controls.Handle(event);
    for (const desktop::WindowCommand command : controls.TakeCommands())
      Apply(command, device, world, *window, screenshot, phone, writer);
    Report(writer.TakeOutcomes(), world);
    const auto now = std::chrono::steady_clock::now();
    owed += std::chrono::duration<double>(now - last).count();
    last = now;
    int steps = 0;
    // Each step covers exactly frameTime, whatever the drawing costs. At 60 frames per second, a
    // pass that took 50 ms owes about three steps and runs them before the next draw. The pose is
    // set and the touches are queued before Step, so that step already sees them.
    while (owed >= frameTime && steps < kMaxStepsPerDraw) {
      phone = controls.MovePhone(phone, static_cast<float>(frameTime));
      ar.SetCameraPose(phone);
      if (auto touches = controls.NextTouchFrame(); !touches.empty())
        device.Touches().QueueFingers(touches);
      world.Step();
      owed -= frameTime;
      ++steps;
      ++frames;
    }
    // Time beyond the limit is forgotten. After a 200 ms stall at 60 frames per second, 12 steps
    // are owed, 4 run, and the remaining 8 are cut to 4, so the backlog cannot grow without end.
    owed = std::min(owed, frameTime * kMaxStepsPerDraw);
    render::FrameOptions frameOptions;
    frameOptions.fallbackCamera = phone;
    using Layer = platform::CameraFeed::Layer;
    // Asked once per pass, so both layers follow the same decision. It is false without a feed,
    // which also guards the WantsLayer calls below.
    const bool fed = feed && feed->WantsFrame();
    render::RgbaImage camera;
    window->Present(world, frameOptions,
                    controls.HelpVisible() ? desktop::WindowControls::HelpLines()
                                           : std::vector<std::string>{},
                    fed && feed->WantsLayer(Layer::Camera) ? &camera : nullptr);
    if (fed && feed->WantsLayer(Layer::Camera))
      feed->DeliverLayer(Layer::Camera,
                         platform::Picture{camera.width, camera.height, std::move(camera.pixels)});
    if (fed && feed->WantsLayer(Layer::Screen)) {
      // The screen layer needs a capture of its own, whereas the camera layer is filled in by
      // Present during the normal draw.
      render::RgbaImage screen = window->Capture(world, frameOptions);
      screen.MakeTopFirst();
      feed->DeliverLayer(Layer::Screen,
                         platform::Picture{screen.width, screen.height, std::move(screen.pixels)});
    }
    // Tested after a whole batch of steps, so the count can pass the limit: with maxFrames 10 and
    // 9 frames done, a batch of 4 ends the run at 13.
    if (options.maxFrames > 0 && frames >= options.maxFrames) {
      Apply(desktop::WindowCommand::Screenshot, device, world, *window, screenshot, phone, writer);
      break;
    }
  }
  // Waits for screenshots still being encoded, the last frame's among them, while the world and
  // its log can still report them.
  Report(writer.Wait(), world);
  world.Quit();
  world.Step();
  return 0;
}

} // namespace velmora::cli
