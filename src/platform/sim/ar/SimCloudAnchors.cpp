/*
 * Queues host and resolve requests and answers them as the simulated AR session develops. A
 * request enters waiting_, and Advance, run after each new request and each provider update, asks
 * AnswerNow whether it can be settled. A settled one passes through Send to answering_ and, at
 * once or through the dispatcher, to Finish, which stores a hosted anchor and calls the callback.
 * Provider updates also set the time and feed the feature maps that decide whether hosting
 * succeeds.
 */
#include "platform/sim/ar/SimCloudAnchors.h"

#include "platform/DeviceClock.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Network.h"
#include "platform/sim/ar/SimARProvider.h"
#include "platform/sim/ar/SimCameraView.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace velmora::sim {

using platform::CloudAnchorResult;
using platform::CloudAnchorState;

// Shared between the lists and the dispatched completion, so the cancelled flag can still be read
// after the lists have let go of the request.
struct SimCloudAnchors::Request {
  bool host = false;
  platform::Pose anchor; // hosting
  int lifetimeDays = 0;  // hosting
  std::string id;        // resolving
  Completion done;
  bool cancelled = false; // its answer, still on its way, is dropped
};

SimCloudAnchors::SimCloudAnchors(const std::filesystem::path& folder, platform::Log* log,
                                 platform::Random& random, const platform::DeviceClock& clock,
                                 const platform::Network* network, Answers answers)
    : log_(log), random_(random), clock_(clock), network_(network), answers_(answers), store_(folder, log) {}

// Both steps cut callbacks that captured this: cancelling disarms the completions still on the
// dispatcher, and dropping the provider removes the update listener.
SimCloudAnchors::~SimCloudAnchors() {
  CancelAll();
  SetProvider(nullptr);
}

void SimCloudAnchors::SetProvider(SimARProvider* provider) {
  if (provider_)
    provider_->SetUpdateListener({});
  provider_ = provider;
  if (provider_) {
    // Taking over the current count keeps the new provider's first update from looking like a
    // reset. If it is 4 here, the maps are cleared only once an update reports another number.
    resets_ = provider_->Resets();
    provider_->SetUpdateListener([this](double frameTime) { SessionUpdated(frameTime); });
  }
}

// The start time is added before rounding down, so its own fraction counts too: a start at 0.5 s
// past a second plus a frame time of 0.7 s gives the next whole second. Before the first update
// this is the start time itself.
std::chrono::sys_seconds SimCloudAnchors::Now() const {
  const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(frameTime_));
  return std::chrono::floor<std::chrono::seconds>(clock_.StartUtc() + elapsed);
}

bool SimCloudAnchors::Tracking() const {
  return provider_ && provider_->CameraTrackingState() == platform::TrackingState::Tracking;
}

// The order matters: the time is set first because Advance reads it through Now, old maps go
// before this frame is added, and the frame is added before Advance so that it already counts for
// a waiting host request.
void SimCloudAnchors::SessionUpdated(double frameTime) {
  frameTime_ = frameTime;
  if (provider_->Resets() != resets_) {
    resets_ = provider_->Resets();
    maps_.clear(); // a reset session has forgotten what it mapped
  }
  if (Tracking()) {
    const SimCameraView view(provider_->CameraPose(), provider_->Settings());
    for (SimFeatureMap& map : maps_)
      map.Add(view);
  }
  Advance();
}

SimFeatureMap* SimCloudAnchors::FindMap(const glm::vec3& place) {
  SimFeatureMap* nearest = nullptr;
  // Starting at the limit makes one comparison do both jobs: a map exactly 0.25 m away is not a
  // match, and of two at 0.20 m and 0.10 m the second wins.
  float best = kSamePlace;
  for (SimFeatureMap& map : maps_)
    if (const float distance = glm::distance(map.Place(), place); distance < best) {
      best = distance;
      nearest = &map;
    }
  return nearest;
}

// Adding or erasing a map can move the others, so references and pointers from earlier calls must
// not be kept. The age that decides which map goes is that of its creation, not of its last use.
SimFeatureMap& SimCloudAnchors::MapFor(const glm::vec3& place) {
  if (SimFeatureMap* map = FindMap(place))
    return *map;
  if (maps_.size() >= kMaxMappedPlaces)
    maps_.erase(maps_.begin());
  return maps_.emplace_back(place);
}

// Uses the camera pose passed in, not the provider's. Without tracking it adds nothing and reports
// what has been gathered so far. Tracking is true only with a provider, which allows the
// dereference.
platform::FeatureMapQuality SimCloudAnchors::EstimateFeatureMapQualityForHosting(const platform::Pose& camera,
                                                                                 const glm::vec3& place) {
  SimFeatureMap& map = MapFor(place);
  if (Tracking())
    map.Add(SimCameraView(camera, provider_->Settings()));
  return map.Quality();
}

// On false, done is never called. On true it may already have run before the return, because
// Advance can answer at once when there is no dispatcher.
bool SimCloudAnchors::HostCloudAnchor(const platform::Pose& anchor, int lifetimeDays, Completion done) {
  if (lifetimeDays < 1 || lifetimeDays > 365 || !provider_ || !provider_->Running())
    return false;
  auto request = std::make_shared<Request>();
  request->host = true;
  request->anchor = anchor;
  request->lifetimeDays = lifetimeDays;
  request->done = std::move(done);
  waiting_.push_back(std::move(request));
  Advance();
  return true;
}

bool SimCloudAnchors::ResolveCloudAnchor(const std::string& cloudAnchorId, Completion done) {
  if (cloudAnchorId.empty() || !provider_ || !provider_->Running())
    return false;
  auto request = std::make_shared<Request>();
  request->id = cloudAnchorId;
  request->done = std::move(done);
  waiting_.push_back(std::move(request));
  Advance();
  return true;
}

// The callbacks of cancelled requests are not called. An answer already on the dispatcher still
// arrives there, finds the flag set and does nothing.
void SimCloudAnchors::CancelAll() {
  for (auto* list : {&waiting_, &answering_}) {
    for (const auto& request : *list)
      request->cancelled = true;
    list->clear();
  }
}

void SimCloudAnchors::Advance() {
  // Answers given at once (no dispatcher) may ask again: collect first, then send.
  std::vector<std::pair<std::shared_ptr<Request>, CloudAnchorResult>> answered;
  // Answered requests leave waiting_ before the first Send, so an Advance started from inside a
  // callback cannot answer them a second time.
  std::erase_if(waiting_, [&](const std::shared_ptr<Request>& request) {
    auto result = AnswerNow(*request);
    if (result)
      answered.emplace_back(request, std::move(*result));
    return result.has_value();
  });
  for (auto& [request, result] : answered)
    Send(request, std::move(result));
}

// The checks go from general to specific: a scripted time-out or an offline network makes any
// request wait, and a scripted error comes before the real conditions are looked at. After that
// hosting is decided at once, while resolving may still wait for the camera.
std::optional<CloudAnchorResult> SimCloudAnchors::AnswerNow(const Request& request) {
  const CloudAnchorAnswer& answer = request.host ? answers_.host : answers_.resolve;
  if (answer.kind == CloudAnchorAnswer::Kind::Timeout || (network_ && !network_->IsReachable()))
    return std::nullopt;
  CloudAnchorResult result;
  result.cloudAnchorId = request.id;
  if (answer.kind == CloudAnchorAnswer::Kind::Fail) {
    result.state = answer.error;
    return result;
  }
  if (request.host) {
    const SimFeatureMap* map = FindMap(request.anchor.position);
    if (!map || map->Quality() == platform::FeatureMapQuality::Insufficient) {
      result.state = CloudAnchorState::ErrorHostingDatastoreProcessing;
      result.response = "the place is not mapped from enough sides";
      return result;
    }
    result.state = CloudAnchorState::Success;
    // The id is drawn here but the anchor is stored only in Finish, so a hosting cancelled on the
    // way leaves nothing in the store.
    result.cloudAnchorId = store_.NewId(random_);
    result.pose = request.anchor;
    return result;
  }
  // Looked up before the camera is considered, so an unknown or expired id fails without waiting
  // for a view.
  const SimHostedAnchor* hosted = store_.FindLive(request.id, Now());
  if (!hosted) {
    result.state = CloudAnchorState::ErrorCloudIdNotFound;
    result.response = "no anchor is hosted under this id";
    return result;
  }
  if (!Tracking() || !SimFeatureMap::Sees(SimCameraView(provider_->CameraPose(), provider_->Settings()),
                                          hosted->pose.position))
    return std::nullopt;
  result.state = CloudAnchorState::Success;
  result.pose = hosted->pose;
  return result;
}

void SimCloudAnchors::Send(const std::shared_ptr<Request>& request, CloudAnchorResult result) {
  answering_.push_back(request);
  if (!dispatcher_) {
    Finish(request, std::move(result));
    return;
  }
  // Read before result is moved into the completion. A failure costs no bytes beyond the round
  // trip.
  const bool success = result.state == CloudAnchorState::Success;
  const std::uint64_t bytes = !success ? 0 : request->host ? kHostBytes : kResolveBytes;
  // The request holds the service only while it is not cancelled, and the service cancels every
  // request when it goes.
  dispatcher_->Begin(platform::WorkCost::Network(bytes))
      ->Complete([this, request, result = std::move(result)]() mutable {
        if (!request->cancelled)
          Finish(request, std::move(result));
      });
}

// The request must not be a reference into answering_, since the erase would invalidate it.
// Erasing comes before the callback, which then sees a count of unanswered requests without this
// one.
void SimCloudAnchors::Finish(const std::shared_ptr<Request>& request, CloudAnchorResult result) {
  std::erase(answering_, request);
  if (request->host && result.state == CloudAnchorState::Success) {
    // The lifetime runs from the arrival of the answer, not from the request: one day expires
    // 86400 seconds after this moment.
    const std::chrono::sys_seconds now = Now();
    SimHostedAnchor hosted{result.cloudAnchorId, result.pose, now,
                           now + std::chrono::days(request->lifetimeDays)};
    std::string error;
    if (!store_.Add(std::move(hosted), now, error)) {
      if (log_)
        log_->Error("The simulated cloud could not keep the hosted anchor: " + error);
      // Replaces the whole result, so that the caller does not receive an id that would never
      // resolve.
      result = {CloudAnchorState::ErrorInternal, "", {}, "the anchor could not be stored"};
    }
  }
  if (request->done)
    request->done(result);
}

} // namespace velmora::sim
