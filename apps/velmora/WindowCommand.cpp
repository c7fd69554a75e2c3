#include "WindowCommand.h"

#include "core/MainScene.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/Permissions.h"
#include "platform/Settings.h"
#include "platform/audio/MixPump.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SoundCardOutput.h"
#include "platform/desktop/WindowControls.h"
#include "platform/render/PngFile.h"
#include "platform/render/RoomScene.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimFocus.h"
#include "platform/sim/SimPermissions.h"
#include "platform/sim/SimTouches.h"
#include "platform/sim/ar/SimArProvider.h"
#include "runner/RealServices.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <iostream>

namespace velmora::app {

namespace {

namespace fs = std::filesystem;
using platform::PermissionState;

// Real time never runs more than this many simulation frames per drawn frame, so a slow draw slows
// the application down instead of making it jump.
constexpr int kMaxStepsPerDraw = 4;

void Toggle(sim::SimPermissions& permissions, std::string_view name) {
  const bool granted = permissions.State(name) == PermissionState::Granted;
  permissions.Set(name, granted ? PermissionState::Denied : PermissionState::Granted);
}

void Apply(desktop::WindowCommand command, sim::SimDevice& device, engine::World& world,
           desktop::DesktopWindow& window, const fs::path& screenshot) {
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
    if (render::WritePng(screenshot, window.Capture(), error))
      world.Log().Info("Screenshot written to " + screenshot.string());
    else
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
  const fs::path worldFile =
      options.world.empty() ? options.contentDir / "worlds/living-room.json" : options.world;
  auto room = sim::SimWorld::FromFile(worldFile, error);
  if (!room) {
    std::cerr << "velmora window: " << error << "\n";
    return 2;
  }
  platform::Settings settings;
  if (!options.settings.empty() && !settings.LoadFile(options.settings, error)) {
    std::cerr << "velmora window: " << error << "\n";
    return 2;
  }
  settings.LoadEnvironment();
  settings.ResolveContentDir(options.contentDir);

  sim::DeviceConfig config;
  config.folder = options.device;
  sim::SimDeviceOptions deviceOptions;
  deviceOptions.console = true;
  auto device = sim::SimDevice::Create(config, std::move(deviceOptions), error);
  if (!device) {
    std::cerr << "velmora window: " << error << "\n";
    return 2;
  }
  platform::Services services = device->TakeServices();
  sim::SimArProvider* ar = dynamic_cast<sim::SimArProvider*>(services.ar.get());
  if (!services.ar) {
    sim::SimArSettings arSettings;
    arSettings.screenWidth = config.screenWidth;
    arSettings.screenHeight = config.screenHeight;
    arSettings.verticalFov = config.fov;
    auto provider = std::make_unique<sim::SimArProvider>(*room, arSettings);
    ar = provider.get();
    services.ar = std::move(provider);
  }
  engine::World world(std::move(services), engine::WorldConfig{config.fps});
  device->SetDispatcher(&world.Dispatcher());
  if (!runner::AttachRealServices(world, settings, device->Folder(), error) ||
      !BuildMainScene(world, MainSceneConfig{options.contentDir}, error)) {
    std::cerr << "velmora window: " << error << "\n";
    return 2;
  }

  const glm::ivec2 deviceSize(config.screenWidth, config.screenHeight);
  auto window = desktop::DesktopWindow::Create(deviceSize, &world.Log(), error);
  if (!window) {
    std::cerr << "velmora window: " << error
              << "\nRun a scenario headless instead: velmora run SCENARIO.json\n";
    return 2;
  }
  window->Frames().SetRoom(render::RoomScene::FromSimWorld(*room, options.contentDir / "markers"));
  desktop::WindowControls controls([&](glm::ivec2 p) { return window->ToDevice(p); });
  const fs::path screenshot =
      options.screenshot.empty() ? fs::path("velmora-window.png") : options.screenshot;
  platform::Pose phone = ar ? ar->DevicePose() : room->StartCamera();
  world.Log().Info("Desktop window open; press H for the keys");
  auto speaker = desktop::SoundCardOutput::Open(&world.Log());
  platform::audio::MixPump mix(*world.Services().audio, [&speaker](const float* stereo, std::size_t frames) {
    if (speaker)
      speaker->Queue(stereo, frames);
  });
  world.AddInputStep([&] { mix.Advance(world.DeltaTime()); });

  const double frameTime = 1.0 / static_cast<double>(config.fps);
  auto last = std::chrono::steady_clock::now();
  double owed = frameTime;
  int frames = 0;
  while (!controls.QuitRequested() && !world.HasQuit()) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      controls.Handle(event);
    for (const desktop::WindowCommand command : controls.TakeCommands())
      Apply(command, *device, world, *window, screenshot);
    const auto now = std::chrono::steady_clock::now();
    owed += std::chrono::duration<double>(now - last).count();
    last = now;
    int steps = 0;
    while (owed >= frameTime && steps < kMaxStepsPerDraw) {
      phone = controls.MovePhone(phone, static_cast<float>(frameTime));
      if (ar)
        ar->SetCameraPose(phone);
      if (auto touches = controls.NextTouchFrame(); !touches.empty())
        device->Touches().QueueFrame(std::move(touches));
      world.Step();
      owed -= frameTime;
      ++steps;
      ++frames;
    }
    owed = std::min(owed, frameTime * kMaxStepsPerDraw);
    render::FrameOptions frameOptions;
    frameOptions.fallbackCamera = phone;
    window->Present(world, frameOptions,
                    controls.HelpVisible() ? desktop::WindowControls::HelpLines()
                                           : std::vector<std::string>{});
    if (options.maxFrames > 0 && frames >= options.maxFrames) {
      Apply(desktop::WindowCommand::Screenshot, *device, world, *window, screenshot);
      break;
    }
  }
  world.Quit();
  world.Step();
  return 0;
}

} // namespace velmora::app
