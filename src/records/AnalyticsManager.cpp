/*
 * Reports use of the app along two paths: named analytics events, and start and completion
 * statements for a learning record store. OnCreated copies the settings, OnFirstFrame asks for a
 * check of the cloud dependencies, and a good answer in OnDependencyCheck opens both paths. Events
 * pass through Send, which drops them until isCloudReady is set; statements go through a
 * short-lived Publisher and a shared StatementTap. OnQuit sends the completion statement if the
 * start step has run, then waits a limited time for the answer.
 */
#include "records/AnalyticsManager.h"

#include "core/AppServices.h"
#include "core/PreferenceKeys.h"
#include "engine/World.h"
#include "events/APIManager.h"
#include "platform/AnalyticsEvents.h"
#include "platform/AppLifecycle.h"
#include "platform/CloudServices.h"
#include "platform/DeviceClock.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "records/Guid.h"
#include "records/Publisher.h"
#include "records/ServiceAddress.h"

#include <thread>

namespace velmora {
namespace {

constexpr const char* GameDisplay = "Velmora";
constexpr const char* GamePath = "velmora";
constexpr const char* AccountId = "001";

// The run's statement tap lives with the world, not the manager: sends still in flight refer to it.
struct StatementTapSlot {
  std::unique_ptr<StatementTap> tap;
};

// What the statements say about the device, as the platform reports it. An XR display runs exactly
// when an XR device is loaded.
DeviceMetadata CurrentDevice(engine::World& world) {
  const platform::AppLifecycle* lifecycle = world.Services().lifecycle.get();
  // Without a lifecycle service the statements name Android and no XR device.
  if (!lifecycle)
    return DeviceMetadata{"Android", "", false};
  const std::string xrDevice = lifecycle->XrDevice();
  return DeviceMetadata{lifecycle->Platform(), xrDevice, !xrDevice.empty()};
}

// Event times follow the world's clock: a start at 12:00:00 and a world time of 90.5 s give
// 12:01:30.5. The system time is used just when the device offers no clock.
std::chrono::system_clock::time_point DeviceUtc(engine::World& world) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(world.Time()));
  if (auto* clock = world.Services().clock.get())
    return clock->StartUtc() + elapsed;
  return std::chrono::system_clock::now();
}

} // namespace

// Registered lazily by the accessor, like every manager but the view manager: this creation step
// replaces the base registration.
void AnalyticsManager::OnCreated() {
  // The deployment configures the manager as its template object would.
  if (const auto* settings = GetWorld().Services().settings.get()) {
    lrsUrl = settings->Get(platform::setting::LrsUrl);
    lrsKey = settings->Get(platform::setting::LrsKey);
    lrsSecret = settings->Get(platform::setting::LrsSecret);
    homePageUrl = settings->Get(platform::setting::HomePageUrl);
    ipEchoUrl = settings->Get(platform::setting::IpEchoBaseUrl);
    geolocationUrl = settings->Get(platform::setting::GeolocationBaseUrl);
  }
  // The statements' identity and activity are built on the home page: without it every statement
  // names an empty home page and a bare path as its activity, and the store refuses each one.
  if (!lrsUrl.empty() && homePageUrl.empty()) {
    // Checked once here, so the error is logged a single time and OnDependencyCheck merely tests
    // the flag. An empty store address is not an error: learning records are then simply off.
    lrsMisconfigured_ = true;
    app::Log().Error(std::string("Learning records are off: ") + std::string(platform::setting::LrsUrl) +
                     " is set but " + std::string(platform::setting::HomePageUrl) +
                     " is empty; set both to send learning records");
  }
}

void AnalyticsManager::OnFirstFrame() {
  platform::CloudServices* cloud = GetWorld().Services().cloud.get();
  if (!cloud)
    return; // a device without cloud services: nothing to start
  // The answer may come after this manager is gone. `this` is a bare pointer, so the life token
  // has to be tested before any member is touched.
  cloud->CheckAndFixDependencies([this, life = LifeToken()](platform::DependencyStatus status) {
    if (!life.expired())
      OnDependencyCheck(status);
  });
}

void AnalyticsManager::OnDependencyCheck(platform::DependencyStatus status) {
  if (status != platform::DependencyStatus::Available) {
    app::Log().Error("Could not resolve all cloud dependencies: " + std::string(platform::ToString(status)));
    isCloudReady = false;
    return;
  }
  app = GetWorld().Services().cloud.get();
  // Must be set before the two calls below: Send drops events while it is false, and app_start
  // would be lost. Listeners of OnCloudReady run first, so events they send come ahead of
  // app_start.
  isCloudReady = true;
  APIManager::instance().OnCloudReady.Invoke();
  LogEventAppStart();
  // Statements wait for the cloud check too, so a device without cloud services sends none.
  // SetupLRS has to run before the start statement, because it stores the account, activity and
  // session values in the preferences the Publisher is given.
  if (!lrsUrl.empty() && !lrsMisconfigured_) {
    SetupLRS();
    SendLRSStart();
    lrsStarted_ = true;
  }
}

void AnalyticsManager::OnFocusChanged(bool hasFocus) {
  app::Log().Info(hasFocus ? "App gained focus. Start LRS" : "App lost focus. STOP LRS");
}

void AnalyticsManager::OnQuit() {
  if (lrsStarted_) {
    // Counted before the send, so that AwaitStatements can tell the completion statement from
    // earlier ones.
    const std::size_t before = Tap() ? Tap()->Statements().size() : 0;
    SendLRSStop();
    AwaitStatements(before);
  }
  app = nullptr; // releases the cloud services' default app
  // This quit step replaces the base one: the instance stays known after the quit.
}

void AnalyticsManager::AwaitStatements(std::size_t before) {
  StatementTap* tap = Tap();
  if (!tap)
    return;
  // Quitting happens on the main thread, so the answer's completion is run from here.
  const auto deadline = std::chrono::steady_clock::now() + QuitSendWait;
  // Measured on the steady clock, so a change of the system time cannot stretch or cut the wait.
  while (std::chrono::steady_clock::now() < deadline) {
    GetWorld().Dispatcher().RunPending();
    // Both conditions are needed: before the new statement is recorded, Unanswered() can already
    // be 0 and the loop would end too early. With `before` at 1, it ends once there are 2
    // statements and none is open.
    if (tap->Statements().size() > before && tap->Unanswered() == 0)
      return;
    // Gives the request time to progress without spinning; the wait can overrun its deadline by
    // about one such pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  app::Log().Info("Quit without the learning record store's answer");
}

// --- sending

void AnalyticsManager::Send(std::string_view eventName) {
  // Events sent before the cloud check succeeds are dropped, not queued.
  if (!isCloudReady)
    return;
  auto* analytics = GetWorld().Services().analytics.get();
  if (!analytics)
    return;
  analytics->LogEvent(eventName, DeviceUtc(GetWorld()));
  // Reached just for events handed to the analytics service, so dropped ones do not appear in this
  // list.
  sentEvents_.emplace_back(eventName);
}

bool AnalyticsManager::SendFirstTime(const char* flagKey, std::string_view eventName) {
  // Tested before the flag is touched: otherwise an event dropped now would use up its one chance,
  // since the flag stays in the preferences.
  if (!isCloudReady)
    return false;
  platform::Preferences& prefs = app::Prefs();
  if (prefs.HasKey(flagKey))
    return false;
  prefs.SetInt(flagKey, 1);
  Send(eventName);
  return true;
}

void AnalyticsManager::LogEventAppStart() { Send("app_start"); }
void AnalyticsManager::LogEventCompleteDisclaimer() { Send("complete_disclaimer"); }
void AnalyticsManager::LogEventCompleteSwipeOnboarding() { Send("complete_swipe_onboarding"); }
void AnalyticsManager::LogEventSkipOnboarding() { Send("skip_onboarding"); }

// One placement sends a total, an event for the monument and, the first time, a third event. The
// scan, bio and portal methods for monuments follow the same pattern.
void AnalyticsManager::LogEventUserPlaceMonument(Monuments monument) {
  if (!isCloudReady)
    return;
  Send("user_place_monument_total");
  Send("user_place_monument_" + std::string(ToString(monument)));
  LogEventFirstTimeMonumentPlaced();
}

void AnalyticsManager::LogEventFirstTimeMonumentPlaced() {
  if (SendFirstTime(prefs::FirstTimeMonumentPlaced, "first_placed_monument"))
    app::Log().Info("First time Monument Placed");
}

void AnalyticsManager::LogEventUserScanMonument(Monuments monument) {
  if (!isCloudReady)
    return;
  Send("user_scan_monument_total");
  Send("user_scanned_monument_" + std::string(ToString(monument)));
  LogEventScannedFirstMonument();
}

void AnalyticsManager::LogEventScannedFirstMonument() {
  SendFirstTime(prefs::FirstTimeMonumentScanned, "first_scanned_monument");
}

// Sends the total and the event for the animation; wall works have no first-time event.
void AnalyticsManager::LogEventUserScanWallWork(VerticalWallAnimation verticalAnimation) {
  if (!isCloudReady)
    return;
  Send("user_scan_wallwork_total");
  Send("user_scan_wallwork_" + std::string(ToString(verticalAnimation)));
}

void AnalyticsManager::LogEventOpenBio(Monuments monument) {
  if (!isCloudReady)
    return;
  Send("user_open_bio_total");
  Send("user_open_bio_" + std::string(ToString(monument)));
  LogEventOpenFirstMonumentBio();
}

void AnalyticsManager::LogEventOpenFirstMonumentBio() {
  SendFirstTime(prefs::FirstTimeBioOpened, "first_bio_open");
}

void AnalyticsManager::LogEventVisitVevevivOrurodu(Monuments monument) {
  if (!isCloudReady)
    return;
  Send("visit_webportal_total");
  Send("visit_webportal_via_" + std::string(ToString(monument)));
  LogEventFirstOpenVevevivOrurodu();
}

void AnalyticsManager::LogEventFirstOpenVevevivOrurodu() {
  SendFirstTime(prefs::FirstTimePortalOpened, "first_vevevivorurodu_open");
}

void AnalyticsManager::LogEventSharePhoto() { Send("share_photo"); }
void AnalyticsManager::LogEventShareVideo() { Send("share_video"); }
void AnalyticsManager::LogEventSavePhoto() { Send("save_photo"); }
void AnalyticsManager::LogEventSaveVideo() { Send("save_video"); }
void AnalyticsManager::LogEventShowPrompt() { Send("prompt_shows_up"); }
void AnalyticsManager::LogEventAnsweredPrompt() { Send("answered_prompt"); }
void AnalyticsManager::LogEventClosePrompt() { Send("close_prompt_without_answering"); }

bool AnalyticsManager::IsWebPortalLink(std::string_view linkText) {
  // Matches anywhere in the text and is case-sensitive.
  return linkText.find("vevevivorurodu") != std::string_view::npos;
}

// --- learning records

StatementTap* AnalyticsManager::Tap() {
  auto& slot = GetWorld().State<StatementTapSlot>();
  // Created on first use. A missing HTTP client is not remembered, so a later call tries again.
  if (!slot.tap) {
    platform::HttpClient* http = GetWorld().Services().http.get();
    if (!http)
      return nullptr;
    slot.tap = std::make_unique<StatementTap>(*http);
  }
  return slot.tap.get();
}

const std::vector<SentStatement>& AnalyticsManager::SentStatements() const {
  // Returned by reference when no tap exists yet, so it has to outlive the call. Reading the list
  // does not create a tap.
  static const std::vector<SentStatement> none;
  const auto& slot = GetWorld().State<StatementTapSlot>();
  return slot.tap ? slot.tap->Statements() : none;
}

std::unique_ptr<Publisher> AnalyticsManager::publisher() {
  StatementTap* tap = Tap();
  if (!tap) {
    app::Log().Info("No HTTP client on this device; learning records are off");
    return nullptr;
  }
  // Each call builds a new Publisher from the current settings, so whatever the start and
  // completion statements share has to live in the preferences or the tap. Callers must expect
  // null when there is no HTTP client.
  const LearningRecordSettings settings{lrsUrl, lrsKey, lrsSecret, homePageUrl, ipEchoUrl, geolocationUrl};
  return std::make_unique<Publisher>(settings, PublisherServices{*tap, GetWorld().Dispatcher(), app::Log(),
                                                                 app::Prefs(), CurrentDevice(GetWorld())});
}

void AnalyticsManager::SetupLRS() {
  platform::Preferences& prefs = app::Prefs();
  prefs.SetString(prefs::LRSAccountId, AccountId);
  prefs.SetString(prefs::LRSHomepage, homePageUrl);
  prefs.SetString(prefs::LRSGameId, JoinAddress(homePageUrl, GamePath));
  prefs.SetString(prefs::LRSGameDisplay, GameDisplay);
  platform::Random* random = GetWorld().Services().random.get();
  // A new identifier is stored for each start and left unchanged until the quit, so both
  // statements of a run can use the same one.
  prefs.SetString(prefs::LRSSessionIdentifier, random ? NewGuid(*random) : NewGuid());
}

void AnalyticsManager::SendLRSStart() {
  if (auto sender = publisher())
    sender->SendStartedStatement();
}

void AnalyticsManager::SendLRSStop() {
  // The Publisher is destroyed as soon as this call returns, so OnQuit watches the tap for the
  // answer instead.
  if (auto sender = publisher())
    sender->SendCompletedStatement();
}

} // namespace velmora
