#include "records/AnalyticsManager.h"
#include "records/Extension.h"

#include "core/PreferenceKeys.h"
#include "engine/World.h"
#include "events/APIManager.h"
#include "platform/AnalyticsEvents.h"
#include "platform/Settings.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/sim/DeviceFolder.h"
#include "platform/sim/SimAppLifecycle.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimCloudServices.h"
#include "platform/sim/SimPreferences.h"
#include "support/LoopbackServer.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::RecordedRequest;
using testing::RecordingLog;
using Names = std::vector<std::string>;

const auto StartUtc = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{10};

// The analytics service as the manager sees it: every event it was handed, in order.
class RecordingEvents final : public platform::AnalyticsEvents {
public:
  void LogEvent(std::string_view name, std::chrono::system_clock::time_point utc) override {
    names.emplace_back(name);
    times.push_back(utc);
  }
  Names names;
  std::vector<std::chrono::system_clock::time_point> times;
};

struct LaunchOptions {
  bool cloudAvailable = true;
  bool withHttp = false;
  std::vector<std::pair<std::string_view, std::string>> settings;
};

// Launches of one installation: each Launch is a fresh world on the same device folder, so the
// preferences carry over from one launch to the next as they do on a phone.
class AnalyticsManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    folder = sim::DeviceFolder::CreateTemporary(error);
    ASSERT_TRUE(folder) << error;
  }
  void TearDown() override {
    manager = nullptr;
    world.reset();
  }

  void Launch(LaunchOptions options = {}) {
    manager = nullptr;
    world.reset();
    platform::Services services;
    auto capture = std::make_unique<RecordingLog>();
    log = capture.get();
    services.log = std::move(capture);
    services.preferences = std::make_unique<sim::SimPreferences>(folder, log);
    services.clock = std::make_unique<sim::SimClock>(60, StartUtc);
    auto cloudServices = std::make_unique<sim::SimCloudServices>(options.cloudAvailable);
    cloud = cloudServices.get();
    services.cloud = std::move(cloudServices);
    auto recording = std::make_unique<RecordingEvents>();
    events = recording.get();
    services.analytics = std::move(recording);
    auto settings = std::make_unique<platform::Settings>();
    for (const auto& [key, value] : options.settings) {
      std::string error;
      ASSERT_TRUE(settings->Set(key, value, error)) << error;
    }
    services.settings = std::move(settings);

    world = std::make_unique<engine::World>(std::move(services), engine::WorldConfig{60});
    cloud->SetDispatcher(&world->Dispatcher());
    if (options.withHttp)
      world->Services().http = std::make_unique<http::CurlHttpClient>(world->Dispatcher());
    world->CreateObject("APIManager").AddComponent<APIManager>();
    manager = &world->CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    cloudReadyCount = 0;
    APIManager::instance().OnCloudReady.Subscribe([this] { ++cloudReadyCount; });
  }

  // The first frame starts the check; its answer arrives at the next frame's completion step.
  void CompleteCheck() { world->StepFrames(2); }

  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      world->Step();
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }

  platform::Preferences& Prefs() { return *world->Services().preferences; }

  std::shared_ptr<sim::DeviceFolder> folder;
  std::unique_ptr<engine::World> world;
  RecordingLog* log = nullptr;
  sim::SimCloudServices* cloud = nullptr;
  RecordingEvents* events = nullptr;
  AnalyticsManager* manager = nullptr;
  int cloudReadyCount = 0;
};

TEST_F(AnalyticsManagerTest, PassedCheckRaisesCloudReadyOnceAndSendsAppStart) {
  Launch();
  world->Step();
  EXPECT_EQ(cloud->CheckCount(), 1);
  EXPECT_EQ(cloudReadyCount, 0) << "the answer is handled on a later frame, not inside the check";
  world->StepFrames(3);

  EXPECT_EQ(cloudReadyCount, 1);
  EXPECT_TRUE(manager->isCloudReady);
  EXPECT_EQ(manager->app, world->Services().cloud.get());
  EXPECT_EQ(events->names, Names{"app_start"});
  EXPECT_EQ(manager->SentEvents(), events->names);
  // Stamped with the device's clock, not the machine's.
  ASSERT_EQ(events->times.size(), 1u);
  EXPECT_GE(events->times[0], StartUtc);
  EXPECT_LT(events->times[0], StartUtc + 1s);
  // Without a store address nothing about learning records happens.
  EXPECT_FALSE(Prefs().HasKey(prefs::LRSSessionIdentifier));
  EXPECT_TRUE(manager->SentStatements().empty());
}

TEST_F(AnalyticsManagerTest, FailedCheckSilencesEventsAndWritesNoFirstTimeFlagSoALaterRunSendsIt) {
  Launch({.cloudAvailable = false, .withHttp = false, .settings = {}});
  manager->LogEventCompleteDisclaimer(); // before the answer: the flag still starts true
  CompleteCheck();

  EXPECT_FALSE(manager->isCloudReady);
  EXPECT_EQ(manager->app, nullptr);
  EXPECT_EQ(cloudReadyCount, 0);
  EXPECT_EQ(log->Count("Could not resolve all cloud dependencies: UnavailableOther"), 1u);
  EXPECT_EQ(log->Lines().back().level, platform::LogLevel::Error);

  manager->LogEventUserPlaceMonument(Monuments::Monument07);
  manager->LogEventUserScanMonument(Monuments::Monument05);
  manager->LogEventOpenBio(Monuments::Monument07);
  manager->LogEventVisitVevevivOrurodu(Monuments::Monument07);
  manager->LogEventSharePhoto();
  EXPECT_EQ(events->names, Names{"complete_disclaimer"});
  for (const char* flag : {prefs::FirstTimeMonumentPlaced, prefs::FirstTimeMonumentScanned,
                           prefs::FirstTimeBioOpened, prefs::FirstTimePortalOpened})
    EXPECT_FALSE(Prefs().HasKey(flag)) << flag;

  Launch();
  CompleteCheck();
  manager->LogEventUserPlaceMonument(Monuments::Monument07);
  EXPECT_EQ(events->names, (Names{"app_start", "user_place_monument_total", "user_place_monument_Monument07",
                                  "first_placed_monument"}));
}

TEST_F(AnalyticsManagerTest, SameMonumentPlacedTwiceSendsFirstPlacementOncePerInstallation) {
  Launch();
  CompleteCheck();
  manager->LogEventUserPlaceMonument(Monuments::Monument07);
  manager->LogEventUserPlaceMonument(Monuments::Monument07);
  EXPECT_EQ(events->names,
            (Names{"app_start", "user_place_monument_total", "user_place_monument_Monument07",
                   "first_placed_monument", "user_place_monument_total", "user_place_monument_Monument07"}));
  EXPECT_EQ(Prefs().GetInt(prefs::FirstTimeMonumentPlaced), 1);
  EXPECT_EQ(log->Count("First time Monument Placed"), 1u);

  // Once per installation, not per run.
  Launch();
  CompleteCheck();
  manager->LogEventUserPlaceMonument(Monuments::Monument07);
  EXPECT_EQ(events->names,
            (Names{"app_start", "user_place_monument_total", "user_place_monument_Monument07"}));
  EXPECT_EQ(log->Count("First time Monument Placed"), 0u);
}

TEST_F(AnalyticsManagerTest, EveryOperationSendsItsEventsInOrder) {
  struct Case {
    const char* what;
    std::function<void(AnalyticsManager&)> call;
    Names first;      // the events of the first call
    Names again;      // the events of a second call (first-time events are gone)
    const char* flag; // the first-time flag it writes, if any
  };
  const Case cases[] = {
      {"disclaimer",
       [](AnalyticsManager& m) { m.LogEventCompleteDisclaimer(); },
       {"complete_disclaimer"},
       {"complete_disclaimer"},
       nullptr},
      {"swipe onboarding",
       [](AnalyticsManager& m) { m.LogEventCompleteSwipeOnboarding(); },
       {"complete_swipe_onboarding"},
       {"complete_swipe_onboarding"},
       nullptr},
      {"skip",
       [](AnalyticsManager& m) { m.LogEventSkipOnboarding(); },
       {"skip_onboarding"},
       {"skip_onboarding"},
       nullptr},
      {"scan monument",
       [](AnalyticsManager& m) { m.LogEventUserScanMonument(Monuments::Monument23); },
       {"user_scan_monument_total", "user_scanned_monument_Monument23", "first_scanned_monument"},
       {"user_scan_monument_total", "user_scanned_monument_Monument23"},
       prefs::FirstTimeMonumentScanned},
      {"scan wall work",
       [](AnalyticsManager& m) { m.LogEventUserScanWallWork(VerticalWallAnimation::Monument22Canvas); },
       {"user_scan_wallwork_total", "user_scan_wallwork_Monument22Canvas"},
       {"user_scan_wallwork_total", "user_scan_wallwork_Monument22Canvas"},
       nullptr},
      {"open bio",
       [](AnalyticsManager& m) { m.LogEventOpenBio(Monuments::Monument01); },
       {"user_open_bio_total", "user_open_bio_Monument01", "first_bio_open"},
       {"user_open_bio_total", "user_open_bio_Monument01"},
       prefs::FirstTimeBioOpened},
      {"web portal",
       [](AnalyticsManager& m) { m.LogEventVisitVevevivOrurodu(Monuments::Monument12); },
       {"visit_webportal_total", "visit_webportal_via_Monument12", "first_vevevivorurodu_open"},
       {"visit_webportal_total", "visit_webportal_via_Monument12"},
       prefs::FirstTimePortalOpened},
      {"share photo",
       [](AnalyticsManager& m) { m.LogEventSharePhoto(); },
       {"share_photo"},
       {"share_photo"},
       nullptr},
      {"share video",
       [](AnalyticsManager& m) { m.LogEventShareVideo(); },
       {"share_video"},
       {"share_video"},
       nullptr},
      {"save photo",
       [](AnalyticsManager& m) { m.LogEventSavePhoto(); },
       {"save_photo"},
       {"save_photo"},
       nullptr},
      {"save video",
       [](AnalyticsManager& m) { m.LogEventSaveVideo(); },
       {"save_video"},
       {"save_video"},
       nullptr},
      {"show prompt",
       [](AnalyticsManager& m) { m.LogEventShowPrompt(); },
       {"prompt_shows_up"},
       {"prompt_shows_up"},
       nullptr},
      {"answered",
       [](AnalyticsManager& m) { m.LogEventAnsweredPrompt(); },
       {"answered_prompt"},
       {"answered_prompt"},
       nullptr},
      {"closed",
       [](AnalyticsManager& m) { m.LogEventClosePrompt(); },
       {"close_prompt_without_answering"},
       {"close_prompt_without_answering"},
       nullptr},
  };
  Launch();
  CompleteCheck();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events->names.clear();
    c.call(*manager);
    EXPECT_EQ(events->names, c.first);
    if (c.flag) {
      EXPECT_EQ(Prefs().GetInt(c.flag), 1);
    }
    events->names.clear();
    c.call(*manager);
    EXPECT_EQ(events->names, c.again);
  }
}

TEST_F(AnalyticsManagerTest, OnlyLinksNamingTheWebPortalCount) {
  EXPECT_TRUE(AnalyticsManager::IsWebPortalLink("Visit vevevivorurodu.org"));
  EXPECT_TRUE(AnalyticsManager::IsWebPortalLink("https://www.vevevivorurodu.org/figures/7"));
  EXPECT_FALSE(AnalyticsManager::IsWebPortalLink("https://example.org/vevevivo"));
  EXPECT_FALSE(AnalyticsManager::IsWebPortalLink("VEVEVIVORURODU"));
  EXPECT_FALSE(AnalyticsManager::IsWebPortalLink(""));
}

TEST_F(AnalyticsManagerTest, FocusChangesOnlyLog) {
  Launch();
  CompleteCheck();
  world->NotifyFocus(false);
  world->NotifyFocus(true);
  EXPECT_EQ(log->Count("App lost focus. STOP LRS"), 1u);
  EXPECT_EQ(log->Count("App gained focus. Start LRS"), 1u);
  EXPECT_EQ(events->names, Names{"app_start"});
  EXPECT_TRUE(manager->SentStatements().empty());
}

TEST_F(AnalyticsManagerTest, SetupWritesTheIdentityAndANewSessionGuidEachTime) {
  Launch({.cloudAvailable = true,
          .withHttp = false,
          .settings = {{platform::setting::HomePageUrl, "https://home.example/"}}});
  manager->SetupLRS();
  EXPECT_EQ(Prefs().GetString(prefs::LRSAccountId), "001");
  EXPECT_EQ(Prefs().GetString(prefs::LRSHomepage), "https://home.example/");
  EXPECT_EQ(Prefs().GetString(prefs::LRSGameId), "https://home.example/velmora");
  EXPECT_EQ(Prefs().GetString(prefs::LRSGameDisplay), "Velmora");
  const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  const std::string first = Prefs().GetString(prefs::LRSSessionIdentifier);
  EXPECT_TRUE(std::regex_match(first, guid)) << first;
  manager->SetupLRS();
  const std::string second = Prefs().GetString(prefs::LRSSessionIdentifier);
  EXPECT_TRUE(std::regex_match(second, guid)) << second;
  EXPECT_NE(first, second);
}

class LearningRecordRunTest : public AnalyticsManagerTest {
protected:
  static constexpr const char* Key = "lrs-user";
  static constexpr const char* Secret = "pa55:w0rd";

  void StartStore(std::function<void(const std::string& verb)> beforeAnswer = {}) {
    server.Post("/lrs/xapi/statements",
                [beforeAnswer](const httplib::Request& request, httplib::Response& response) {
                  const auto statement = nlohmann::json::parse(request.body, nullptr, false);
                  if (beforeAnswer && statement.is_object())
                    beforeAnswer(statement["verb"]["id"].get<std::string>());
                  response.status = 200;
                  response.set_content(R"(["0b5c6d7e-0000-4000-8000-000000000001"])", "application/json");
                });
    ASSERT_TRUE(server.Start());
  }
  LaunchOptions StoreOptions() const {
    return {.cloudAvailable = true,
            .withHttp = true,
            .settings = {{platform::setting::LrsUrl, server.BaseUrl() + "/lrs"},
                         {platform::setting::LrsKey, Key},
                         {platform::setting::LrsSecret, Secret},
                         {platform::setting::HomePageUrl, "https://home.example"}}};
  }
  std::vector<RecordedRequest> Statements() const {
    std::vector<RecordedRequest> posted;
    for (const auto& request : server.Requests())
      if (request.path == "/lrs/xapi/statements")
        posted.push_back(request);
    return posted;
  }
  void ExpectNoCredentialLogged() const {
    for (const auto& line : log->Lines()) {
      EXPECT_EQ(line.text.find(Secret), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find(Key), std::string::npos) << line.text;
    }
  }

  LoopbackServer server;
};

TEST_F(LearningRecordRunTest, ReadyCloudStartsTheRunAndQuitSendsCompletedBeforeItReturns) {
  StartStore();
  Launch(StoreOptions());
  CompleteCheck();
  ASSERT_TRUE(
      StepUntil([&] { return !manager->SentStatements().empty() && manager->SentStatements()[0].answered; }));

  ASSERT_EQ(Statements().size(), 1u);
  const auto started = nlohmann::json::parse(Statements()[0].body);
  EXPECT_EQ(started["verb"]["id"], "http://adlnet.gov/expapi/verbs/initialized");
  EXPECT_EQ(started["context"]["registration"], Prefs().GetString(prefs::LRSSessionIdentifier));
  EXPECT_EQ(started["object"]["id"], "https://home.example/velmora");
  EXPECT_EQ(started["actor"]["account"]["name"], "001");
  EXPECT_EQ(Statements()[0].Header("Authorization"), "Basic bHJzLXVzZXI6cGE1NTp3MHJk");
  ASSERT_EQ(manager->SentStatements().size(), 1u);
  EXPECT_EQ(manager->SentStatements()[0].verb, "http://adlnet.gov/expapi/verbs/initialized");
  EXPECT_EQ(manager->SentStatements()[0].status, 200);

  world->Quit();
  ASSERT_EQ(manager->SentStatements().size(), 2u);
  EXPECT_EQ(manager->SentStatements()[1].verb, "http://adlnet.gov/expapi/verbs/completed");
  EXPECT_EQ(manager->SentStatements()[1].status, 200) << "the quit waits for the store's answer";
  EXPECT_EQ(Statements().size(), 2u);
  EXPECT_EQ(manager->app, nullptr);
  ExpectNoCredentialLogged();
}

TEST_F(LearningRecordRunTest, QuitWaitsOnlyBrieflyForASlowStore) {
  StartStore([this](const std::string& verb) {
    if (verb.ends_with("completed"))
      server.WaitForRelease(10s);
  });
  Launch(StoreOptions());
  CompleteCheck();
  ASSERT_TRUE(
      StepUntil([&] { return !manager->SentStatements().empty() && manager->SentStatements()[0].answered; }));

  const auto before = std::chrono::steady_clock::now();
  world->Quit();
  const auto waited = std::chrono::steady_clock::now() - before;
  EXPECT_GE(waited, AnalyticsManager::QuitSendWait - 100ms);
  EXPECT_LT(waited, AnalyticsManager::QuitSendWait + 2s);
  ASSERT_EQ(manager->SentStatements().size(), 2u);
  EXPECT_FALSE(manager->SentStatements()[1].answered);
  EXPECT_EQ(log->Count("Quit without the learning record store's answer"), 1u);
  server.ReleaseWaiting();
}

TEST_F(LearningRecordRunTest, AStoreWithoutAHomePageKeepsLearningRecordsOffWithOneError) {
  StartStore();
  auto options = StoreOptions();
  options.settings.back() = {platform::setting::HomePageUrl, ""};
  Launch(options);
  CompleteCheck();
  world->StepFrames(5);
  world->Quit();
  EXPECT_TRUE(manager->SentStatements().empty());
  EXPECT_TRUE(Statements().empty());
  EXPECT_FALSE(Prefs().HasKey(prefs::LRSSessionIdentifier));
  std::size_t errors = 0;
  for (const auto& line : log->Lines()) {
    if (line.level != platform::LogLevel::Error)
      continue;
    ++errors;
    EXPECT_NE(line.text.find("lrs_url"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("home_page_url"), std::string::npos) << line.text;
  }
  EXPECT_EQ(errors, 1u);
  EXPECT_EQ(events->names, Names{"app_start"}) << "the rest of the application runs";
}

TEST_F(LearningRecordRunTest, StatementsDescribeTheDeviceTheyRunOn) {
  const std::string platformIri(Extension::PlatformSettingsIri);
  const std::string settingsIri(Extension::VrSettingsIri);
  const std::string subsystemIri(Extension::VrSubsystemIri);
  StartStore();
  Launch(StoreOptions());
  world->Services().lifecycle =
      std::make_unique<sim::SimAppLifecycle>("1.0.0", "com.velmora.app", "Quest", "Quest 3");
  CompleteCheck();
  ASSERT_TRUE(StepUntil([&] { return Statements().size() == 1; }));
  const auto started = nlohmann::json::parse(Statements()[0].body);
  EXPECT_EQ(started["context"]["extensions"][platformIri]["platform"], "Quest");
  EXPECT_EQ(started["object"]["definition"]["extensions"][settingsIri]["loadedDeviceName"], "Quest 3");
  EXPECT_EQ(started["object"]["definition"]["extensions"][subsystemIri]["running"], true);
}

TEST_F(LearningRecordRunTest, FailedCheckSendsNoStatementAtAll) {
  StartStore();
  auto options = StoreOptions();
  options.cloudAvailable = false;
  Launch(options);
  CompleteCheck();
  world->StepFrames(5);
  world->Quit();
  EXPECT_TRUE(manager->SentStatements().empty());
  EXPECT_TRUE(Statements().empty());
  EXPECT_FALSE(Prefs().HasKey(prefs::LRSSessionIdentifier));
}

} // namespace
} // namespace velmora
