#pragma once

#include "platform/CloudAnchors.h"
#include "platform/sim/DeviceConfig.h"
#include "platform/sim/ar/SimCloudAnchorStore.h"
#include "platform/sim/ar/SimFeatureMap.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velmora::platform {
class DeviceClock;
class Log;
class MainThreadDispatcher;
class Network;
class Random;
} // namespace velmora::platform

namespace velmora::sim {

class SimARProvider;

// The simulated device's cloud-anchor service. It sees the room through the simulated AR provider, whose
// every update it follows, and keeps what it hosts in the device folder (SimCloudAnchorStore), so a later
// launch of the same installation resolves it.
//
// - Mapping: the first quality estimate for a place starts its feature map (SimFeatureMap: sides and
//   distances seen); from then on every tracked frame that sees the place adds to it, until the session
//   is reset. Places less than kSamePlace apart are one place.
// - Hosting succeeds with a new id when the map of the anchor's place is at least Sufficient as the
//   request is answered, and fails with ErrorHostingDatastoreProcessing otherwise. The anchor is kept
//   once the answer arrives, and resolves for its lifetime (1 to 365 days of the device's clock) and then
//   no longer (ErrorCloudIdNotFound).
// - Resolving answers with the pose hosted, exactly, once the tracking camera sees the place
//   (SimFeatureMap::Sees), and not before; an id that is not hosted, or has expired, fails with
//   ErrorCloudIdNotFound.
// - While the device is offline no request moves on; it goes on when the network is back.
// - The device script may answer every host or resolve with one error state, or never (time-out).
// Answers are network work begun on the dispatcher (one round trip plus what is sent), so virtual-time
// runs repeat; without a dispatcher they are given at once.
class SimCloudAnchors final : public platform::CloudAnchors {
public:
  static constexpr float kSamePlace = 0.25f;             // metres
  static constexpr std::size_t kMaxMappedPlaces = 32;    // the oldest map goes first
  static constexpr std::uint64_t kHostBytes = 200'000;   // the place's feature map, uploaded
  static constexpr std::uint64_t kResolveBytes = 50'000; // the camera's features, sent to be matched

  struct Answers {
    CloudAnchorAnswer host;
    CloudAnchorAnswer resolve;
  };

  // `log` and `network` may be null (no log; always online). `random` and `clock` must outlive it.
  SimCloudAnchors(const std::filesystem::path& folder, platform::Log* log, platform::Random& random,
                  const platform::DeviceClock& clock, const platform::Network* network, Answers answers);
  ~SimCloudAnchors() override;
  SimCloudAnchors(const SimCloudAnchors&) = delete;
  SimCloudAnchors& operator=(const SimCloudAnchors&) = delete;

  // The AR session it sees through; null: every request is refused. The provider must outlive this
  // service or be replaced first.
  void SetProvider(SimARProvider* provider);
  void SetDispatcher(platform::MainThreadDispatcher* dispatcher) { dispatcher_ = dispatcher; }
  void SetAnswers(Answers answers) { answers_ = answers; }

  void SetAuthorizationToken(std::string token) override { token_ = std::move(token); }
  platform::FeatureMapQuality EstimateFeatureMapQualityForHosting(const platform::Pose& camera,
                                                                  const glm::vec3& place) override;
  bool HostCloudAnchor(const platform::Pose& anchor, int lifetimeDays, Completion done) override;
  bool ResolveCloudAnchor(const std::string& cloudAnchorId, Completion done) override;
  void CancelAll() override;

  // --- for the runner and tests
  const std::string& AuthorizationToken() const { return token_; }
  const SimCloudAnchorStore& Store() const { return store_; }
  // Requests not answered yet (waiting, or on their way back).
  std::size_t Unanswered() const { return waiting_.size() + answering_.size(); }
  // The device clock's time at the provider's last update.
  std::chrono::sys_seconds Now() const;

private:
  struct Request;

  void SessionUpdated(double frameTime);
  bool Tracking() const;
  SimFeatureMap* FindMap(const glm::vec3& place);
  SimFeatureMap& MapFor(const glm::vec3& place);
  // Answers the waiting requests that can be answered now.
  void Advance();
  // The answer to `request` now, or nullopt while it has to wait.
  std::optional<platform::CloudAnchorResult> AnswerNow(const Request& request);
  void Send(const std::shared_ptr<Request>& request, platform::CloudAnchorResult result);
  void Finish(const std::shared_ptr<Request>& request, platform::CloudAnchorResult result);

  platform::Log* log_ = nullptr;
  platform::Random& random_;
  const platform::DeviceClock& clock_;
  const platform::Network* network_ = nullptr;
  Answers answers_;
  SimCloudAnchorStore store_;
  SimARProvider* provider_ = nullptr;
  platform::MainThreadDispatcher* dispatcher_ = nullptr;
  std::string token_;
  double frameTime_ = 0.0;
  std::uint64_t resets_ = 0;
  std::vector<SimFeatureMap> maps_;                 // oldest first
  std::vector<std::shared_ptr<Request>> waiting_;   // in the order asked
  std::vector<std::shared_ptr<Request>> answering_; // answered, the answer on its way
};

} // namespace velmora::sim
