#pragma once

#include "platform/Settings.h"
#include "platform/sim/DeviceConfig.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/ar/SimARSettings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {
class World;
}
namespace velmora::sim {
class SimARProvider;
}

// The one way the application is started: by the scenario runner, the desktop window, the benchmarks and
// the test fixtures alike, so that what start-up builds is the same everywhere.
namespace velmora::startup {

struct AppOptions {
  std::filesystem::path contentDir; // the authored content (content/)
  sim::DeviceConfig device;         // screen, clock, fps; `folder` empty: a new installation in a temp folder
  sim::SimDeviceOptions deviceOptions;
  // Preferences written before start-up, as an earlier run would have left them: key -> int or string.
  nlohmann::json prefs = nlohmann::json::object();

  // The room the phone films: a world file, or else its data. Neither: the device has no AR provider.
  std::filesystem::path worldFile;
  nlohmann::json worldData;
  std::optional<sim::SimARSettings> arSettings; // default: sim::ARSettingsFor(device)

  // Deployment settings; when set, the real adapters (HTTP, delivery, event store, file store, analytics)
  // are attached with them and the settings are logged. Unset: the simulated device's services only.
  std::optional<platform::Settings> settings;

  // Virtual time (the scripted runner): asynchronous work completes at its modelled time on the device's
  // network, frames waiting for real work that is late. Off (the window, tests): wall time.
  bool virtualTime = false;

  // Only these objects of the main scene (see MainSceneConfig::only); empty: the whole scene.
  std::vector<std::string> managers;
  // Runs once the device exists, before the world is built and anything of it logs.
  std::function<void(const sim::SimDevice&)> onDevice;
  // Runs once the world and its services exist, just before the main scene is built.
  std::function<void(engine::World&)> beforeScene;
};

// What a launch owns. The world goes before the device, whose handles point into the world's services.
struct Launched {
  std::unique_ptr<sim::SimDevice> device;
  std::unique_ptr<engine::World> world;
  sim::SimARProvider* ar = nullptr; // owned by the world's services; nullptr without a room
};

// Creates the simulated device, writes the preferences, builds the world on the device's services (with
// the AR provider, the device's dispatcher and the real adapters as asked) and the main scene, whose
// creation steps run here; the first frame is the caller's next Step. nullopt with a message when any
// part cannot start.
std::optional<Launched> Launch(AppOptions options, std::string& error);

} // namespace velmora::startup
