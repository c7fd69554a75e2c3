#pragma once

#include "platform/ARPose.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {

// How well the surroundings of a place are mapped for hosting an anchor there.
enum class FeatureMapQuality { Insufficient, Sufficient, Good };

// How a hosting or resolving request ended.
enum class CloudAnchorState {
  Success,
  ErrorInternal,
  ErrorNotAuthorized,
  ErrorResourceExhausted,
  ErrorHostingDatastoreProcessing,
  ErrorHostingServiceUnavailable,
  ErrorResolvingServiceUnavailable,
  ErrorCloudIdNotFound,
  ErrorTimeout,
};

// "Success", "ErrorInternal", ... : the enumerator's own name.
std::string_view ToString(CloudAnchorState state);

struct CloudAnchorResult {
  CloudAnchorState state = CloudAnchorState::ErrorInternal;
  std::string cloudAnchorId; // the issued id (hosting) or the id asked for (resolving)
  Pose pose;                 // resolving: where the anchor is in this session's world
  std::string response;      // the service's words on a failure; may be empty
};

// The AR framework's cloud anchors: hosting the place of an anchor with the cloud service under a new
// id, and finding that place again by its id, in this launch or a later one. Requests need a running AR
// session. Completions reach the application on the main thread, through the world's dispatcher.
class CloudAnchors {
public:
  using Completion = std::function<void(const CloudAnchorResult&)>;

  virtual ~CloudAnchors() = default;

  // The authorization the service checks on every request.
  virtual void SetAuthorizationToken(std::string token) = 0;

  // How well the place at `place` is mapped, seen from the camera at `camera` now; what the session has
  // seen of the place from different angles and distances so far counts.
  virtual FeatureMapQuality EstimateFeatureMapQualityForHosting(const Pose& camera,
                                                                const glm::vec3& place) = 0;

  // Hosts the place of `anchor` for `lifetimeDays` (1 to 365). False: refused at once (no session, a
  // lifetime out of range), and `done` never runs; otherwise `done` runs exactly once.
  virtual bool HostCloudAnchor(const Pose& anchor, int lifetimeDays, Completion done) = 0;

  // Finds the place hosted under `cloudAnchorId` once the camera sees it again. False: refused at once
  // (no session, an empty id), and `done` never runs; otherwise `done` runs exactly once, unless the
  // request is cancelled.
  virtual bool ResolveCloudAnchor(const std::string& cloudAnchorId, Completion done) = 0;

  // Drops every request still waiting; their completions never run.
  virtual void CancelAll() = 0;
};

} // namespace velmora::platform
