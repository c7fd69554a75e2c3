/*
 * Starts the whole application through Launch and inspects what comes back: the world with its
 * scene and services, the simulated device, and the AR provider when a room is given. Each test
 * takes the plain Options, changes the few fields it is about and moves them into Launch, which
 * yields either a Launched or an error text. The tests also fix the order of a start: preferences
 * are in place before the scene is built, and a bad room, preference or setting ends it with a
 * message. Time passes when a test steps the world.
 */
#include "startup/Launch.h"

#include "engine/World.h"
#include "platform/ARProvider.h"
#include "platform/CloudAnchors.h"
#include "platform/Permissions.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimPermissions.h"
#include "platform/sim/SimPreferences.h"
#include "platform/sim/ar/SimARProvider.h"
#include "startup/RealServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmora::startup {
namespace {

using nlohmann::json;

// The smallest set of options used here: simulated services, no room, no preferences and the full
// scene.
AppOptions Options() {
  AppOptions options;
  options.contentDir = VELMORA_CONTENT_DIR;
  return options;
}

// Collects the names of the root objects, not of their children. As a set it ignores creation
// order, and two roots of the same name would count once.
std::set<std::string> RootNames(const engine::World& world) {
  std::set<std::string> names;
  for (const engine::SceneObject* object : world.RootObjects())
    names.insert(object->Name());
  return names;
}

// A room with a single 4 by 4 floor around the origin. The triple braces after "surfaces" make an
// array holding one object; the validity of the room depends on that nesting.
const json kOneFloor = {
    {"name", "Floor only"},
    {"surfaces", {{{"name", "Floor"}, {"kind", "floor"}, {"center", {0, 0, 0}}, {"size", {4, 4}}}}}};

// The camera manager sits on the XR origin, above the cameras it finds. The AR content manager of the XR
// origin adds the placement point, a root of its own, as it is created; the audio manager brings the
// music and effect sources it plays through.
TEST(LaunchTest, BuildsTheNamedObjectsOfTheSceneOrAllOfThem) {
  const std::set<std::string> whole = {
      "EventSystem",        "AR Session",         "SceneCanvas",    "ViewManager",
      "ApplicationManager", "XR Origin",          "PlacementPoint", "ImageRecognitionManager",
      "RenderSortManager",  "AddressableManager", "AudioManager",   "APIManager",
      "AnalyticsManager",   "AuthManager",        "LoadDB",         "GoogleCloudAnchorManager",
      "BaseTrack",          "SFXSource",          "SpatialMusic1",  "SpatialMusic2",
      "SpatialMusic3",      "SpatialMusic4",      "Lockup"};
  // Each case pairs the requested managers with the exact roots expected. An empty request stands
  // for the whole scene, and a request for "XR Origin" also yields the root it creates.
  const std::vector<std::pair<std::vector<std::string>, std::set<std::string>>> cases = {
      {{}, whole},
      {{"APIManager"}, {"APIManager"}},
      {{"ViewManager", "APIManager"}, {"ViewManager", "APIManager"}},
      {{"XR Origin"}, {"XR Origin", "PlacementPoint"}},
      {{"SceneCanvas", "ApplicationManager"}, {"SceneCanvas", "ApplicationManager"}},
      {{"Lockup", "ApplicationManager"}, {"Lockup", "ApplicationManager"}},
      {{"GoogleCloudAnchorManager", "ApplicationManager"},
       {"GoogleCloudAnchorManager", "ApplicationManager"}},
  };
  for (const auto& [managers, roots] : cases) {
    SCOPED_TRACE(::testing::PrintToString(managers));
    // Launch consumes the options, so each case starts from a fresh set.
    AppOptions options = Options();
    options.managers = managers;
    std::string error;
    std::optional<Launched> launched = Launch(std::move(options), error);
    ASSERT_TRUE(launched) << error;
    EXPECT_EQ(RootNames(*launched->world), roots);
  }
}

TEST(LaunchTest, AnObjectTheSceneDoesNotHaveIsAnError) {
  AppOptions options = Options();
  // The two names differ in letter case alone. The first exists, yet the second makes the whole
  // launch fail, and the message must quote the name that was not found.
  options.managers = {"APIManager", "ApiManager"};
  std::string error;
  EXPECT_FALSE(Launch(std::move(options), error));
  EXPECT_NE(error.find("\"ApiManager\""), std::string::npos) << error;
}

// Device results (permission results) arrive through the world's dispatcher, at the next frame, as on a
// phone; a world without the dispatcher would get them at once, in the middle of a frame.
TEST(LaunchTest, DeviceResultsArriveAtTheNextFrame) {
  AppOptions options = Options();
  options.managers = {"APIManager"};
  std::string error;
  std::optional<Launched> launched = Launch(std::move(options), error);
  ASSERT_TRUE(launched) << error;
  // The outcome is set before the request, so the only open question below is when it is
  // delivered.
  launched->device->Permissions().Set(platform::CameraPermission, platform::PermissionState::Denied);
  std::optional<platform::PermissionState> answer;
  launched->world->Services().permissions->RequestPermission(
      platform::CameraPermission, [&answer](platform::PermissionState state) { answer = state; });
  // The empty optional tells "not answered yet" apart from an answer of Denied.
  EXPECT_FALSE(answer);
  launched->world->Step();
  EXPECT_EQ(answer, platform::PermissionState::Denied);
}

TEST(LaunchTest, TheRoomGivesTheDeviceAnArProviderOfItsScreen) {
  AppOptions options = Options();
  options.device.screenWidth = 720;
  options.device.screenHeight = 1600;
  options.worldData = kOneFloor;
  std::string error;
  std::optional<Launched> launched = Launch(std::move(options), error);
  ASSERT_TRUE(launched) << error;
  ASSERT_NE(launched->ar, nullptr);
  // The pointer in Launched and the service in the world must be the same provider, so that moving
  // the camera through one is seen through the other.
  EXPECT_EQ(launched->world->Services().ar.get(), launched->ar);
  EXPECT_EQ(launched->ar->World().Name(), "Floor only");
  // No AR settings were given, so the screen size has to come from the device options.
  EXPECT_EQ(launched->ar->Settings().screenWidth, 720);
  EXPECT_EQ(launched->ar->Settings().screenHeight, 1600);

  AppOptions tuned = Options();
  tuned.worldFile = std::filesystem::path(VELMORA_CONTENT_DIR) / "worlds/living-room.json";
  // Explicit AR settings replace the derived ones. Starting from ARSettingsFor keeps them matched
  // to the device while one value is changed.
  tuned.arSettings = sim::ARSettingsFor(tuned.device);
  tuned.arSettings->detectionRange = 20.0f;
  launched = Launch(std::move(tuned), error);
  ASSERT_TRUE(launched) << error;
  ASSERT_NE(launched->ar, nullptr);
  EXPECT_FALSE(launched->ar->World().Surfaces().empty());
  EXPECT_FLOAT_EQ(launched->ar->Settings().detectionRange, 20.0f);

  // Without a room there is no AR provider at all, so code using either pointer has to allow for
  // null.
  launched = Launch(Options(), error);
  ASSERT_TRUE(launched) << error;
  EXPECT_EQ(launched->ar, nullptr);
  EXPECT_EQ(launched->world->Services().ar, nullptr);
}

// The device's cloud anchors follow the room's AR session; what they host is answered a network round trip
// later in virtual time, and a later launch of the installation finds it.
TEST(LaunchTest, TheCloudAnchorsSeeTheRoomAndKeepWhatTheyHostForTheNextLaunch) {
  // Declared before both launches so that it outlives them; the shared folder is what carries the
  // hosted anchor from one to the next.
  testing::TempFolder installation;
  const glm::vec3 place{0.0f, 0.0f, 1.0f};
  auto launch = [&] {
    AppOptions options = Options();
    options.worldData = kOneFloor;
    options.device.folder = installation.Path();
    options.virtualTime = true;
    std::string error;
    std::optional<Launched> launched = Launch(std::move(options), error);
    EXPECT_TRUE(launched) << error;
    launched->world->StepFrames(5); // the application starts the AR session
    return launched;
  };
  // Puts the camera on a circle of radius 1 around the place, 1.4 above it, looking at it. An
  // azimuth of 270 degrees gives sin -1 and cos 0, so the camera stands at (-1, 1.4, 1). The step
  // afterwards lets the world run a frame with the new pose.
  auto lookFrom = [&](Launched& launched, float azimuth) {
    const float a = glm::radians(azimuth);
    const glm::vec3 position = place + glm::vec3(std::sin(a), 1.4f, std::cos(a));
    launched.ar->SetCameraPose(
        {position, glm::quatLookAtLH(glm::normalize(place - position), glm::vec3(0, 1, 0))});
    launched.world->Step();
  };

  std::optional<Launched> first = launch();
  ASSERT_TRUE(first && first->ar);
  platform::CloudAnchors* anchors = first->world->Services().cloudAnchors.get();
  ASSERT_NE(anchors, nullptr);
  ASSERT_TRUE(first->ar->SessionEnabled());
  platform::FeatureMapQuality quality = platform::FeatureMapQuality::Insufficient;
  // Hosting needs the place seen from several sides. The three views span 90 degrees, and just the
  // estimate after the last one is kept and required to be Sufficient.
  for (const float azimuth : {5.0f, 50.0f, 95.0f}) {
    lookFrom(*first, azimuth);
    quality = anchors->EstimateFeatureMapQualityForHosting(first->ar->CameraPose(), place);
  }
  ASSERT_EQ(quality, platform::FeatureMapQuality::Sufficient);
  std::optional<platform::CloudAnchorResult> hosted;
  // The wait is measured from here: 200 kB are 1.6 Mbit, which take 0.08 s at 20 Mbit/s, and 0.04
  // s of latency make 0.12 s. Answers are noticed between steps, hence the tolerance of 1.5 / 60,
  // or 0.025 s.
  const double asked = first->world->Time();
  ASSERT_TRUE(anchors->HostCloudAnchor({place, {1, 0, 0, 0}}, 1,
                                       [&](const platform::CloudAnchorResult& r) { hosted = r; }));
  // The limit of one second of world time turns a missing answer into a failed assertion instead
  // of an endless loop.
  while (!hosted && first->world->Time() < asked + 1.0)
    first->world->Step();
  ASSERT_TRUE(hosted);
  ASSERT_EQ(hosted->state, platform::CloudAnchorState::Success) << hosted->response;
  // 40 ms of latency and 200 kB at 20 Mbit/s.
  EXPECT_NEAR(first->world->Time() - asked, 0.12, 1.5 / 60.0);
  // Ends the first launch before the second opens the same folder. The anchors pointer was taken
  // from its services and must not be used from here on.
  first.reset();

  std::optional<Launched> second = launch();
  ASSERT_TRUE(second && second->ar);
  // One look from a side not used for hosting has to be enough to resolve the anchor.
  lookFrom(*second, 270.0f);
  std::optional<platform::CloudAnchorResult> resolved;
  ASSERT_TRUE(second->world->Services().cloudAnchors->ResolveCloudAnchor(
      hosted->cloudAnchorId, [&](const platform::CloudAnchorResult& r) { resolved = r; }));
  second->world->StepFrames(30);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->state, platform::CloudAnchorState::Success);
  // The comparison is exact: the place must come back as it was hosted, without rounding.
  EXPECT_EQ(resolved->pose.position, place);
}

TEST(LaunchTest, ABrokenRoomOrPreferenceStopsTheLaunch) {
  // One broken input per case. The other fields hold neutral values: JSON null for no room data,
  // an empty object for no preferences and an empty path for no room file.
  struct Case {
    const char* what;
    json world;
    json prefs;
    std::filesystem::path worldFile;
    std::string message;
  };
  // The messages are fragments, enough to show which input was refused: the "world: " prefix, the
  // file name, or the path of the preference.
  const std::vector<Case> cases = {
      {"world data", {{"surfaces", {{{"name", "F"}, {"kind", "ceiling"}}}}}, json::object(), {}, "world: "},
      {"world file", nullptr, json::object(), "no-such-world.json", "no-such-world.json"},
      {"preference", nullptr, {{"FinishOnBoard", 1.5}}, {}, "prefs.FinishOnBoard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppOptions options = Options();
    options.worldData = c.world;
    options.worldFile = c.worldFile;
    options.prefs = c.prefs;
    std::string error;
    EXPECT_FALSE(Launch(std::move(options), error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The scene's creation steps already see the preferences, as those an earlier run left.
TEST(LaunchTest, PreferencesAreWrittenBeforeTheScene) {
  AppOptions options = Options();
  options.prefs = {{"FinishOnBoard", 1}, {"Player", "Ada"}};
  // Stays empty unless the hook runs, so the later assertion also proves that it was called.
  std::optional<std::pair<int, std::string>> seen;
  options.beforeScene = [&seen](engine::World& world) {
    // The hook runs before the scene exists: the manager cannot be found here but is found once
    // Launch returns.
    EXPECT_EQ(world.FindByName("ApplicationManager"), nullptr);
    seen.emplace(world.Services().preferences->GetInt("FinishOnBoard"),
                 world.Services().preferences->GetString("Player"));
  };
  std::string error;
  std::optional<Launched> launched = Launch(std::move(options), error);
  ASSERT_TRUE(launched) << error;
  ASSERT_TRUE(seen);
  EXPECT_EQ(*seen, std::make_pair(1, std::string("Ada")));
  EXPECT_NE(launched->world->FindByName("ApplicationManager"), nullptr);
}

TEST(LaunchTest, DeploymentSettingsAttachTheRealAdapters) {
  std::string error;
  // The counterpart without settings comes first: no HTTP service, no settings service and no log
  // line about them, so the checks below show what the settings alone bring about.
  std::optional<Launched> simulated = Launch(Options(), error);
  ASSERT_TRUE(simulated) << error;
  EXPECT_EQ(simulated->world->Services().http, nullptr);
  EXPECT_EQ(simulated->world->Services().settings, nullptr);
  EXPECT_FALSE(simulated->device->LogCapture().Contains("Deployment setting "));

  AppOptions options = Options();
  // The call emplace() creates the settings inside the options and returns a reference to them, so
  // the content folder is resolved in place. Having settings at all is what selects the real
  // adapters.
  options.settings.emplace().ResolveContentDir(VELMORA_CONTENT_DIR);
  std::optional<Launched> launched = Launch(std::move(options), error);
  ASSERT_TRUE(launched) << error;
  const platform::Services& services = launched->world->Services();
  EXPECT_NE(services.http, nullptr);
  EXPECT_NE(services.contentDelivery, nullptr);
  EXPECT_NE(services.fileStore, nullptr);
  EXPECT_NE(services.analytics, nullptr);
  ASSERT_NE(services.settings, nullptr);
  EXPECT_TRUE(launched->device->LogCapture().Contains("Deployment setting "));
}

TEST(LaunchTest, TheDownloadStallLimitIsWholeSecondsWithinAnHour) {
  // The limits 1 and 3600 are accepted and their neighbours 0 and 3601 refused. The whole text
  // must be an integer, so "60s" is not read as 60 nor "1.5" as 1.
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {{"60", 60},
                                                                         {"1", 1},
                                                                         {"3600", 3600},
                                                                         {"0", std::nullopt},
                                                                         {"3601", std::nullopt},
                                                                         {"-5", std::nullopt},
                                                                         {"60s", std::nullopt},
                                                                         {"", std::nullopt},
                                                                         {"1.5", std::nullopt}};
  for (const auto& [text, seconds] : cases) {
    SCOPED_TRACE(text);
    platform::Settings settings;
    std::string error;
    // Storing the text succeeds even for "" or "-5"; the range is checked when
    // DownloadStallTimeout reads it.
    ASSERT_TRUE(settings.Set(platform::setting::DownloadStallSeconds, text, error)) << error;
    const auto limit = DownloadStallTimeout(settings, error);
    if (seconds) {
      ASSERT_TRUE(limit) << error;
      EXPECT_EQ(limit->count(), *seconds);
    } else {
      EXPECT_FALSE(limit);
      // A refusal has to name the setting, so that the message leads to the value to change.
      EXPECT_NE(error.find("download_stall_seconds"), std::string::npos) << error;
    }
  }
  // A start with such a setting stops with the message, before anything runs.
  platform::Settings bad;
  std::string error;
  ASSERT_TRUE(bad.Set(platform::setting::DownloadStallSeconds, "never", error));
  AppOptions options = Options();
  options.settings = bad;
  EXPECT_FALSE(Launch(std::move(options), error));
  EXPECT_NE(error.find("download_stall_seconds"), std::string::npos) << error;
}

} // namespace
} // namespace velmora::startup
