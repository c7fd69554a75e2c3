#pragma once

#include "platform/Services.h"
#include "platform/sim/DeviceConfig.h"
#include "platform/sim/LogSink.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::sim {

class DeviceFolder;
class MemoryLogSink;
class SimAppLifecycle;
class SimBrowser;
class SimClock;
class SimCloudAnchors;
class SimCloudAuth;
class SimCloudServices;
class SimFiles;
class SimFocus;
class SimGallery;
class SimMicrophone;
class SimShareSheet;
class SimHaptics;
class SimLog;
class SimNetwork;
class SimPermissions;
class SimPreferences;
class SimScreen;
class SimSystemSettings;
class SimTouches;

struct SimDeviceOptions {
  bool console = false;                        // echo the log to stderr
  std::vector<std::unique_ptr<LogSink>> sinks; // more log sinks (a transcript), added before anything logs
};

// The simulated phone. It builds the platform services a world runs on and keeps a handle on each of its
// simulated implementations, so the runner and tests can drive them (queue touches and focus changes,
// answer permission dialogs, change reachability) and read what the application did (haptics, browser,
// intents, quit requests, preferences, log lines, gallery files, shares).
//
// Lifetime: TakeServices hands the services to the world. The handles below point into those services and
// stay valid as long as they live; destroy the world before using a handle again. A temporary device
// folder lasts until both the device and the services are gone.
class SimDevice {
public:
  // nullptr with a message when the device folder cannot be prepared.
  static std::unique_ptr<SimDevice> Create(DeviceConfig config, SimDeviceOptions options, std::string& error);

  ~SimDevice();
  SimDevice(const SimDevice&) = delete;
  SimDevice& operator=(const SimDevice&) = delete;

  // Moves the services out; later calls return empty services.
  platform::Services TakeServices();

  const DeviceConfig& Config() const { return config_; }
  const std::filesystem::path& Folder() const;

  // Permission results and the cloud's answers are posted through it once set (the world's dispatcher).
  // The cloud anchors see the room through the AR provider, which the launch attaches to them
  // (SimCloudAnchors::SetProvider).
  void SetDispatcher(platform::MainThreadDispatcher* dispatcher);

  SimLog& Log() const { return *log_; }
  MemoryLogSink& LogCapture() const { return *capture_; }
  SimScreen& Screen() const { return *screen_; }
  SimClock& Clock() const { return *clock_; }
  SimTouches& Touches() const { return *touches_; }
  SimFocus& Focus() const { return *focus_; }
  SimPermissions& Permissions() const { return *permissions_; }
  SimPreferences& Preferences() const { return *preferences_; }
  SimFiles& Files() const { return *files_; }
  SimHaptics& Haptics() const { return *haptics_; }
  SimBrowser& Browser() const { return *browser_; }
  SimSystemSettings& SystemSettings() const { return *systemSettings_; }
  SimAppLifecycle& Lifecycle() const { return *lifecycle_; }
  SimNetwork& Network() const { return *network_; }
  SimCloudServices& Cloud() const { return *cloud_; }
  SimCloudAuth& Auth() const { return *auth_; }
  SimCloudAnchors& CloudAnchors() const { return *cloudAnchors_; }
  SimGallery& Gallery() const { return *gallery_; }
  SimShareSheet& ShareSheet() const { return *shareSheet_; }
  SimMicrophone& Microphone() const { return *microphone_; }

private:
  SimDevice(DeviceConfig config, std::shared_ptr<DeviceFolder> folder, SimDeviceOptions options);

  DeviceConfig config_;
  std::shared_ptr<DeviceFolder> folder_;
  platform::Services services_;

  SimLog* log_ = nullptr;
  MemoryLogSink* capture_ = nullptr;
  SimScreen* screen_ = nullptr;
  SimClock* clock_ = nullptr;
  SimTouches* touches_ = nullptr;
  SimFocus* focus_ = nullptr;
  SimPermissions* permissions_ = nullptr;
  SimPreferences* preferences_ = nullptr;
  SimFiles* files_ = nullptr;
  SimHaptics* haptics_ = nullptr;
  SimBrowser* browser_ = nullptr;
  SimSystemSettings* systemSettings_ = nullptr;
  SimAppLifecycle* lifecycle_ = nullptr;
  SimNetwork* network_ = nullptr;
  SimCloudServices* cloud_ = nullptr;
  SimCloudAuth* auth_ = nullptr;
  SimCloudAnchors* cloudAnchors_ = nullptr;
  SimGallery* gallery_ = nullptr;
  SimShareSheet* shareSheet_ = nullptr;
  SimMicrophone* microphone_ = nullptr;
};

} // namespace velmora::sim
