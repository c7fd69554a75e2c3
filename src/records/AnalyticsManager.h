#pragma once

#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"
#include "core/MonoSingleton.h"
#include "records/StatementTap.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class CloudServices;
enum class DependencyStatus;
} // namespace velmora::platform

namespace velmora {

class Publisher;

// Records product analytics: each user action becomes one to three named events for the cloud analytics
// service; four kinds of action also send a first-time event once per installation. It starts the cloud
// services for the whole application (their dependency check, then APIManager.OnCloudReady), and it
// holds the learning record store's connection and the entry points that send a run's statements.
//
// The store's address and credentials, the home page and the lookup services come from the deployment
// settings when the manager is created. lrsKey and lrsSecret are credentials: never log or show them.
class AnalyticsManager : public MonoSingleton<AnalyticsManager> {
public:
  // How long quitting waits for the store to answer the run's last statement.
  static constexpr std::chrono::milliseconds QuitSendWait{2000};

  platform::CloudServices* app = nullptr; // the cloud services, kept once their check passed
  bool isCloudReady = true;               // events are sent only while true
  std::string lrsUrl;
  std::string lrsKey;
  std::string lrsSecret;
  std::string homePageUrl;    // "LRSHomepage", and the base of "LRSGameId"
  std::string ipEchoUrl;      // for the statements' location
  std::string geolocationUrl; // for the statements' location

  void LogEventAppStart();
  void LogEventCompleteDisclaimer();
  void LogEventCompleteSwipeOnboarding();
  void LogEventSkipOnboarding();
  void LogEventUserPlaceMonument(Monuments monument);
  void LogEventFirstTimeMonumentPlaced();
  void LogEventUserScanMonument(Monuments monument);
  void LogEventScannedFirstMonument();
  void LogEventUserScanWallWork(VerticalWallAnimation verticalAnimation);
  void LogEventOpenBio(Monuments monument);
  void LogEventOpenFirstMonumentBio();
  void LogEventVisitVevevivOrurodu(Monuments monument);
  void LogEventFirstOpenVevevivOrurodu();
  void LogEventSharePhoto();
  void LogEventShareVideo();
  void LogEventSavePhoto();
  void LogEventSaveVideo();
  void LogEventShowPrompt();
  void LogEventAnsweredPrompt();
  void LogEventClosePrompt();

  // Whether a biography link leads to the web portal (its text names it); only those are counted.
  static bool IsWebPortalLink(std::string_view linkText);

  // A new publisher for every read, on the store settings above; nothing when the device has no HTTP
  // client.
  std::unique_ptr<Publisher> publisher();
  // Writes the learner identity and a new session GUID to the preferences.
  void SetupLRS();
  void SendLRSStart();
  void SendLRSStop();

  // What this run sent, in order: event names, and statements with the store's answers.
  const std::vector<std::string>& SentEvents() const { return sentEvents_; }
  const std::vector<SentStatement>& SentStatements() const;

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFocusChanged(bool hasFocus) override;
  void OnQuit() override;

private:
  void Send(std::string_view eventName);
  // Writes the flag, then sends; nothing when the flag is there or the cloud is not ready. True when sent.
  bool SendFirstTime(const char* flagKey, std::string_view eventName);
  void OnDependencyCheck(platform::DependencyStatus status);
  // Runs posted completions until the store answered the statements posted after `before` or the wait
  // is over.
  void AwaitStatements(std::size_t before);
  StatementTap* Tap();

  std::vector<std::string> sentEvents_;
  bool lrsStarted_ = false;
  bool lrsMisconfigured_ = false; // a store without a home page: learning records stay off
};

} // namespace velmora
