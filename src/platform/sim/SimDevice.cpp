/*
 * Builds the simulated phone: a storage folder, then one simulated implementation for each service
 * slot, wired to one another through raw pointers and the shared folder. Create prepares the
 * folder first, so the constructor can rely on having one. The constructor fills the slots in
 * dependency order and keeps a typed handle on nearly every service. TakeServices then gives
 * ownership away while the handles go on pointing at the same objects, which is how SetDispatcher
 * can still reach them afterwards.
 */
#include "platform/sim/SimDevice.h"

#include "platform/Random.h"

#include "platform/sim/ConsoleLogSink.h"
#include "platform/sim/DeviceFolder.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimAppLifecycle.h"
#include "platform/sim/SimBrowser.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimCloudAuth.h"
#include "platform/sim/SimCloudServices.h"
#include "platform/sim/SimFiles.h"
#include "platform/sim/SimFocus.h"
#include "platform/sim/SimGallery.h"
#include "platform/sim/SimHaptics.h"
#include "platform/sim/SimLog.h"
#include "platform/sim/SimMicrophone.h"
#include "platform/sim/SimNetwork.h"
#include "platform/sim/SimPermissions.h"
#include "platform/sim/SimPreferences.h"
#include "platform/sim/SimScreen.h"
#include "platform/sim/SimShareSheet.h"
#include "platform/sim/SimSystemSettings.h"
#include "platform/sim/SimTouches.h"
#include "platform/sim/ar/SimCloudAnchors.h"

namespace velmora::sim {
namespace {

// Stores the new service in `slot` and returns a handle on it.
template <typename Sim, typename Interface, typename... Args>
Sim* Install(std::unique_ptr<Interface>& slot, Args&&... args) {
  auto service = std::make_unique<Sim>(std::forward<Args>(args)...);
  // Taken before the move, which leaves `service` null. Moving a unique_ptr does not relocate the
  // object, so the handle stays good for as long as whoever owns the slot keeps the service.
  Sim* handle = service.get();
  slot = std::move(service);
  return handle;
}

} // namespace

std::unique_ptr<SimDevice> SimDevice::Create(DeviceConfig config, SimDeviceOptions options,
                                             std::string& error) {
  auto folder =
      config.folder.empty() ? DeviceFolder::CreateTemporary(error) : DeviceFolder::Open(config.folder, error);
  if (!folder) {
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<SimDevice>(new SimDevice(std::move(config), std::move(folder), std::move(options)));
}

SimDevice::SimDevice(DeviceConfig config, std::shared_ptr<DeviceFolder> folder, SimDeviceOptions options)
    : config_(std::move(config)), folder_(std::move(folder)) {
  // The log first: the services below may write to it while they start (a corrupted store).
  log_ = Install<SimLog>(services_.log);
  // The cast holds because AddSink returns the very sink it was given. Being added first, the
  // capture gets each message ahead of the console and the option sinks.
  capture_ = static_cast<MemoryLogSink*>(log_->AddSink(std::make_unique<MemoryLogSink>()));
  if (options.console) {
    log_->AddSink(std::make_unique<ConsoleLogSink>());
  }
  for (auto& sink : options.sinks) {
    log_->AddSink(std::move(sink));
  }

  screen_ = Install<SimScreen>(services_.screen, config_.screenWidth, config_.screenHeight, config_.dpi,
                               config_.fov);
  clock_ = Install<SimClock>(services_.clock, config_.fps, config_.utc);
  touches_ = Install<SimTouches>(services_.touches);
  // Must exist before the permissions and the system settings, which receive this pointer;
  // installed later, they would be given null and dialogs would take no focus.
  focus_ = Install<SimFocus>(services_.focus);
  permissions_ = Install<SimPermissions>(services_.permissions, config_.permissions, focus_);
  preferences_ = Install<SimPreferences>(services_.preferences, folder_, log_);
  files_ = Install<SimFiles>(services_.files, folder_, log_);
  haptics_ = Install<SimHaptics>(services_.haptics);
  browser_ = Install<SimBrowser>(services_.browser);
  systemSettings_ = Install<SimSystemSettings>(services_.systemSettings, focus_);
  lifecycle_ = Install<SimAppLifecycle>(services_.lifecycle, config_.version, config_.packageName,
                                        config_.platform, config_.xrDevice);
  network_ = Install<SimNetwork>(services_.network, config_.network);
  cloud_ = Install<SimCloudServices>(services_.cloud, config_.cloudAvailable);
  auth_ = Install<SimCloudAuth>(services_.auth, config_.signIn);
  // Filled directly, as no handle is kept. It has to precede the cloud anchors, whose construction
  // dereferences this slot.
  services_.random = std::make_unique<platform::Random>(config_.seed);
  cloudAnchors_ =
      Install<SimCloudAnchors>(services_.cloudAnchors, folder_->Path(), log_, *services_.random, *clock_,
                               network_, SimCloudAnchors::Answers{config_.hostAnswer, config_.resolveAnswer});
  gallery_ = Install<SimGallery>(services_.gallery, folder_, permissions_, config_.galleryWritable);
  shareSheet_ = Install<SimShareSheet>(services_.shareSheet);
  // Stays empty when the file was read or none was named. A file that fails costs only a warning,
  // and the device is still created.
  std::string microphoneError;
  microphone_ = Install<SimMicrophone>(services_.microphone, config_.microphoneFile, microphoneError);
  if (!microphoneError.empty())
    log_->Warning(microphoneError + "; it hears a 440 Hz tone");
}

SimDevice::~SimDevice() = default;

platform::Services SimDevice::TakeServices() { return std::move(services_); }

const std::filesystem::path& SimDevice::Folder() const { return folder_->Path(); }

// The pointer is stored, not owned, so the dispatcher must outlive its use by these services.
// Passing null makes the cloud dependency check answer at once again.
void SimDevice::SetDispatcher(platform::MainThreadDispatcher* dispatcher) {
  permissions_->SetDispatcher(dispatcher);
  cloud_->SetDispatcher(dispatcher);
  auth_->SetDispatcher(dispatcher);
  cloudAnchors_->SetDispatcher(dispatcher);
  gallery_->SetDispatcher(dispatcher);
}

} // namespace velmora::sim
