/*
 * Starts the application in a fixed order: room, device, preferences, services, world, deployment
 * adapters, scene. The services are taken from the device and handed to the world, so later steps
 * reach them through the world or through handles the device still gives out. A step that fails
 * leaves its message in error and ends the launch with nullopt, and Launched releases what was
 * built so far.
 */
#include "startup/Launch.h"

#include "engine/World.h"
#include "platform/Log.h"
#include "platform/sim/SimMicrophone.h"
#include "platform/sim/SimPermissions.h"
#include "platform/sim/SimPreferences.h"
#include "platform/sim/ar/SimARProvider.h"
#include "platform/sim/ar/SimCloudAnchors.h"
#include "platform/sim/ar/SimWorld.h"
#include "startup/MainScene.h"
#include "startup/RealServices.h"
#include "util/JsonNumbers.h"

#include <algorithm>

namespace velmora::startup {

namespace {

// Stops at the first value that fits neither kind, so keys written before it stay written.
// {"volume": [1]} fails with "prefs.volume: not an integer or a string".
bool WritePrefs(const nlohmann::json& prefs, sim::SimPreferences& preferences, std::string& error) {
  for (const auto& [key, value] : prefs.items()) {
    if (value.is_string())
      preferences.SetString(key, value.get<std::string>());
    else if (const auto number = util::IntegerIn<int>(value))
      preferences.SetInt(key, *number);
    else {
      error = "prefs." + key + ": not an integer or a string";
      return false;
    }
  }
  return true;
}

// The room of the options, or nullopt (with no error) when they name none.
std::optional<sim::SimWorld> LoadRoom(const AppOptions& options, std::string& error) {
  // The file wins when both a file and data are given.
  if (!options.worldFile.empty())
    return sim::SimWorld::FromFile(options.worldFile, error);
  if (options.worldData.is_null())
    return std::nullopt;
  auto room = sim::SimWorld::FromJson(options.worldData, error);
  if (!room)
    error = "world: " + error;
  return room;
}

} // namespace

std::optional<Launched> Launch(AppOptions options, std::string& error) {
  Launched launched;
  error.clear();
  std::optional<sim::SimWorld> room = LoadRoom(options, error);
  // A missing room alone is no failure; only a message makes it one. That is why error is cleared
  // first: an old message from the caller would turn a launch without a room into a failed one.
  if (!room && !error.empty())
    return std::nullopt;

  if (!options.device.microphoneFile.empty() && options.device.microphoneFile.is_relative())
    options.device.microphoneFile = options.contentDir / options.device.microphoneFile;
  launched.device = sim::SimDevice::Create(options.device, std::move(options.deviceOptions), error);
  if (!launched.device || !WritePrefs(options.prefs, launched.device->Preferences(), error))
    return std::nullopt;
  const sim::DeviceConfig& config = launched.device->Config();
  if (options.onDevice)
    options.onDevice(*launched.device);

  platform::Services services = launched.device->TakeServices();
  if (room) {
    auto provider = std::make_unique<sim::SimARProvider>(
        std::move(*room), options.arSettings.value_or(sim::ARSettingsFor(config)));
    // Declared after the permissions among the services, so it goes first; the cloud anchors, declared
    // after it, go before it.
    provider->SetPermissions(&launched.device->Permissions());
    // The raw pointer is taken before the provider is moved into the services; the move passes on
    // ownership and leaves the object where it is.
    launched.device->CloudAnchors().SetProvider(provider.get());
    launched.ar = provider.get();
    services.ar = std::move(provider);
  }
  engine::WorldConfig worldConfig{config.fps};
  worldConfig.timing.virtualTime = options.virtualTime;
  worldConfig.timing.network = {config.networkLatencyMs / 1000.0, config.networkMbps};
  if (options.settings) {
    // A stalled download must end by its own limit, before the frames stop waiting for it.
    const std::optional<std::chrono::seconds> stall = DownloadStallTimeout(*options.settings, error);
    if (!stall)
      return std::nullopt;
    // This only ever raises the limit: a stall time of 30 s asks for at least 90 s, and a longer
    // existing limit is kept.
    worldConfig.timing.lateLimit =
        std::max<std::chrono::milliseconds>(worldConfig.timing.lateLimit, *stall + std::chrono::seconds(60));
  }
  launched.world = std::make_unique<engine::World>(std::move(services), worldConfig);
  // The lambdas below go on using this world and the device's microphone after Launch returns.
  // Both owners are held by unique_ptr, so moving Launched to the caller does not move them.
  engine::World& world = *launched.world;
  launched.device->SetDispatcher(&world.Dispatcher());
  world.Dispatcher().SetLateReport([&world](const std::string& line) { world.Log().Warning(line); });
  AttachMediaServices(world);
  // The microphone hears as much as the frame lasted, before the frame's steps read it.
  world.AddInputStep(
      [&world, microphone = &launched.device->Microphone()] { microphone->Advance(world.DeltaTime()); });

  if (options.settings) {
    for (const std::string& line : options.settings->Describe())
      world.Log().Info("Deployment setting " + line);
    if (!AttachRealServices(world, *options.settings, launched.device->Folder(), error))
      return std::nullopt;
  }
  if (options.beforeScene)
    options.beforeScene(world);
  MainSceneConfig scene{options.contentDir, std::move(options.managers)};
  if (!BuildMainScene(world, scene, error))
    return std::nullopt;
  return launched;
}

} // namespace velmora::startup
