/*
 * Checks the simulated device from both of its sides: the platform services that an application
 * uses and the device's own handles, through which a test reads what was done or plays the user's
 * part. A test builds a device, takes its services once, acts on one side and looks at the other.
 * The later tests follow the device's folder on disk: a temporary one lasts as long as the device
 * or its services do, while one named in the config stays.
 */
#include "platform/sim/SimDevice.h"

#include "platform/AppLifecycle.h"
#include "platform/Browser.h"
#include "platform/DeviceClock.h"
#include "platform/Files.h"
#include "platform/FocusSource.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Permissions.h"
#include "platform/Preferences.h"
#include "platform/Screen.h"
#include "platform/SystemSettings.h"
#include "platform/TouchSource.h"
#include "platform/sim/DeviceFolder.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimAppLifecycle.h"
#include "platform/sim/SimBrowser.h"
#include "platform/sim/SimFocus.h"
#include "platform/sim/SimHaptics.h"
#include "platform/sim/SimNetwork.h"
#include "platform/sim/SimPermissions.h"
#include "platform/sim/SimPreferences.h"
#include "platform/sim/SimSystemSettings.h"
#include "platform/sim/SimTouches.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velmora::sim {
namespace {

using platform::HapticPattern;

// A function that returns a value cannot use ASSERT_TRUE, so a failed Create is recorded with its
// error text and the null pointer is still returned.
std::unique_ptr<SimDevice> MakeDevice(DeviceConfig config = {}) {
  std::string error;
  auto device = SimDevice::Create(std::move(config), {}, error);
  EXPECT_TRUE(device) << error;
  return device;
}

TEST(SimDeviceTest, ServicesReflectTheConfig) {
  DeviceConfig config;
  config.screenWidth = 720;
  config.fps = 30;
  config.fov = 50.0f;
  config.network = false;
  config.version = "2.0.1";
  auto device = MakeDevice(config);
  platform::Services services = device->TakeServices();

  // Every pointer is asserted first, because the checks below dereference them.
  ASSERT_TRUE(services.log && services.screen && services.clock && services.permissions &&
              services.preferences && services.files && services.haptics && services.browser &&
              services.systemSettings && services.lifecycle && services.network && services.touches &&
              services.focus && services.cloudAnchors);
  EXPECT_EQ(services.screen->Width(), 720);
  // The height was not set above, so it keeps its default.
  EXPECT_EQ(services.screen->Height(), 2400);
  EXPECT_FLOAT_EQ(services.screen->VerticalFieldOfView(), 50.0f);
  EXPECT_EQ(services.clock->FramesPerSecond(), 30);
  // MakeDevice received a copy, so the config is still intact to compare with.
  EXPECT_EQ(services.clock->StartUtc(), config.utc);
  EXPECT_EQ(services.lifecycle->Version(), "2.0.1");
  EXPECT_FALSE(services.network->IsReachable());
  EXPECT_TRUE(services.permissions->HasPermission(platform::CameraPermission));
  // The config grants the camera by default but not the microphone.
  EXPECT_FALSE(services.permissions->HasPermission(platform::MicrophonePermission));
  // Taking twice hands out nothing more.
  EXPECT_FALSE(device->TakeServices().log);
}

TEST(SimDeviceTest, HandlesSeeWhatTheApplicationDid) {
  auto device = MakeDevice();
  platform::Services services = device->TakeServices();

  services.haptics->Play(HapticPattern::Selection);
  services.haptics->Play(HapticPattern::Heavy);
  services.browser->OpenUrl("https://example.org/donate");
  services.lifecycle->Quit();
  services.preferences->SetInt("FinishOnBoard", 1);
  services.log->Info("App state: Home");

  // Asserted, since the next line indexes the second entry.
  ASSERT_EQ(device->Haptics().Played().size(), 2u);
  EXPECT_EQ(platform::ToString(device->Haptics().Played()[1]), "heavy");
  EXPECT_EQ(device->Browser().Opened(), std::vector<std::string>{"https://example.org/donate"});
  // Quit only records a request: the test runs on, and the request shows both in the service and
  // in the device's count.
  EXPECT_TRUE(services.lifecycle->QuitRequested());
  EXPECT_EQ(device->Lifecycle().QuitRequests(), 1);
  EXPECT_EQ(std::get<int>(device->Preferences().All().at("FinishOnBoard")), 1);
  EXPECT_TRUE(device->LogCapture().Contains("App state: Home"));

  // From here on the direction is reversed: a change made through a handle reaches services that
  // were taken earlier.
  device->Network().SetReachable(false);
  EXPECT_FALSE(services.network->IsReachable());
  device->Touches().QueueFrame({{0, {540, 1200}, platform::TouchPhase::Began}});
  EXPECT_EQ(services.touches->ReadFrame().size(), 1u);
}

TEST(SimDeviceTest, OpeningTheSettingsScreenTakesFocusUntilTheUserReturns) {
  auto device = MakeDevice();
  platform::Services services = device->TakeServices();
  platform::Intent intent{"android.settings.APPLICATION_DETAILS_SETTINGS",
                          "package:" + services.lifecycle->PackageName(), "android.intent.category.DEFAULT",
                          268435456};
  // Starting the activity is enough to take the focus away; the test queues no focus loss itself,
  // yet the next focus frame reads false.
  services.systemSettings->StartActivity(intent);

  ASSERT_EQ(device->SystemSettings().Started().size(), 1u);
  EXPECT_EQ(device->SystemSettings().Started()[0].data, "package:com.velmora.app");
  EXPECT_EQ(device->SystemSettings().Started()[0].flags, 268435456);
  EXPECT_EQ(services.focus->ReadFrame(), false);
  // The user grants the microphone in the settings and comes back.
  device->Permissions().Set(platform::MicrophonePermission, platform::PermissionState::Granted);
  // The return has to be queued by hand. The permission is set before it, so it is already granted
  // when the application sees the focus come back.
  device->Focus().Queue(true);
  EXPECT_EQ(services.focus->ReadFrame(), true);
  EXPECT_TRUE(services.permissions->HasPermission(platform::MicrophonePermission));
}

TEST(SimDeviceTest, FoldersLiveInsideTheDeviceFolder) {
  auto device = MakeDevice();
  platform::Services services = device->TakeServices();
  auto data = services.files->PersistentDataFolder();
  auto cache = services.files->TemporaryCacheFolder();
  EXPECT_TRUE(std::filesystem::is_directory(data));
  EXPECT_TRUE(std::filesystem::is_directory(cache));
  // Both folders sit directly in the device folder, so this makes sure that they are not one and
  // the same.
  EXPECT_NE(data, cache);
  EXPECT_EQ(data.parent_path(), device->Folder());
  EXPECT_EQ(cache.parent_path(), device->Folder());
}

TEST(SimDeviceTest, TemporaryFolderLastsUntilDeviceAndServicesAreGone) {
  std::filesystem::path folder;
  {
    // Declared outside the inner block so that the services outlive the device, which is destroyed
    // first.
    platform::Services services;
    {
      auto device = MakeDevice();
      folder = device->Folder();
      services = device->TakeServices();
    }
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    // The device object is gone by now, but the preferences can still write their file into its
    // folder.
    services.preferences->SetInt("FinishOnBoard", 1);
    EXPECT_TRUE(std::filesystem::exists(folder / SimPreferences::FileName));
  }
  // The services were the last users of the folder, and it is deleted along with them.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(SimDeviceTest, AGivenFolderIsKept) {
  std::string error;
  auto kept = DeviceFolder::CreateTemporary(error);
  ASSERT_TRUE(kept) << error;
  DeviceConfig config;
  // The subfolder does not exist yet, so the device has to create it. The temporary parent is held
  // until the end of the test, which keeps the path valid for the last check.
  config.folder = kept->Path() / "phone";
  {
    auto device = MakeDevice(config);
    // The services are a temporary that ends with this statement, and the device ends with the
    // block, so nothing of the device is alive when the file is looked for.
    device->TakeServices().preferences->SetInt("FinishOnBoard", 1);
  }
  EXPECT_TRUE(std::filesystem::exists(config.folder / SimPreferences::FileName));
}

TEST(SimDeviceTest, UnusableFolderIsAnError) {
  std::string error;
  auto kept = DeviceFolder::CreateTemporary(error);
  ASSERT_TRUE(kept) << error;
  // The stream is a temporary too, so the file is closed before Create meets a regular file where
  // it needs a folder.
  std::ofstream(kept->Path() / "file") << "x";
  DeviceConfig config;
  config.folder = kept->Path() / "file";
  // Create is called directly because MakeDevice would report the expected failure as a test
  // failure.
  EXPECT_FALSE(SimDevice::Create(config, {}, error));
  EXPECT_NE(error.find("device folder"), std::string::npos);
}

TEST(HapticPatternNames, AreLowerCase) {
  // Lists each pattern with its exact name, so a renamed pattern shows up here.
  const std::vector<std::pair<HapticPattern, std::string>> names = {
      {HapticPattern::Selection, "selection"}, {HapticPattern::Success, "success"},
      {HapticPattern::Warning, "warning"},     {HapticPattern::Failure, "failure"},
      {HapticPattern::Light, "light"},         {HapticPattern::Medium, "medium"},
      {HapticPattern::Heavy, "heavy"},         {HapticPattern::Rigid, "rigid"},
      {HapticPattern::Soft, "soft"},           {HapticPattern::Vibrate, "vibrate"}};
  for (const auto& [pattern, name] : names) {
    EXPECT_EQ(platform::ToString(pattern), name);
  }
}

} // namespace
} // namespace velmora::sim
