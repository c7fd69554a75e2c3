/*
 * Carries out the camera, marker and tracking steps of a run on its simulated AR provider. Each
 * handler changes the provider first and then advances frames through the step context, so the
 * application meets the new state in the frame that follows. A refused step returns false with a
 * message before any frame passes.
 */
#include "CameraSteps.h"

#include "StepContext.h"
#include "platform/ARProvider.h"
#include "platform/sim/ar/SimARProvider.h"
#include "platform/sim/ar/SimGeometry.h"

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace velmora::runner::steps {

namespace {

using nlohmann::json;

// A pose from {"position": [...], "euler": [...]}; what the object leaves out stays as in `base`.
platform::Pose PoseOf(const json& body, const platform::Pose& base) {
  platform::Pose pose = base;
  // The key is tested first because the const operator[] of the JSON library requires it to exist.
  // An array shorter than three numbers makes at() throw; further entries are ignored.
  if (body.contains("position")) {
    const json& p = body["position"];
    pose.position = {p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()};
  }
  if (body.contains("euler")) {
    const json& e = body["euler"];
    pose.rotation =
        sim::RotationFromEuler({e.at(0).get<float>(), e.at(1).get<float>(), e.at(2).get<float>()});
  }
  return pose;
}

// The values of the tracking step beside "error", and what the camera reports for them.
constexpr std::pair<std::string_view, platform::NotTrackingReason> kTrackingConditions[] = {
    {"tracking", platform::NotTrackingReason::None},
    {"initializing", platform::NotTrackingReason::Initializing},
    {"relocalizing", platform::NotTrackingReason::Relocalizing},
    {"insufficient_light", platform::NotTrackingReason::InsufficientLight},
    {"insufficient_features", platform::NotTrackingReason::InsufficientFeatures},
    {"excessive_motion", platform::NotTrackingReason::ExcessiveMotion},
    {"unsupported", platform::NotTrackingReason::Unsupported},
    {"camera_unavailable", platform::NotTrackingReason::CameraUnavailable},
};

} // namespace

// The current pose serves as the base, so a step giving only "euler" turns the camera where it
// stands.
bool Camera(StepContext& run, const json& body, const json&, std::string&) {
  run.Ar().SetCameraPose(PoseOf(body, run.Ar().CameraPose()));
  run.Step();
  return true;
}

bool CameraTo(StepContext& run, const json& body, const json&, std::string&) {
  const platform::Pose from = run.Ar().CameraPose();
  const platform::Pose to = PoseOf(body, from);
  const std::int64_t frames = run.FramesFor(body.value("seconds", 1.0));
  // Counting from 1 skips the starting pose, which is already set, and makes t exactly 1 in the
  // last frame, so the move ends on the target. With 4 frames t is 0.25, 0.5, 0.75 and 1.
  for (std::int64_t i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    run.Ar().SetCameraPose(
        {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t)});
    run.Step();
  }
  return true;
}

bool Marker(StepContext& run, const json& body, const json&, std::string& failure) {
  const std::string name = body["name"].get<std::string>();
  const std::string state = body["state"].get<std::string>();
  // Stays empty for "auto", which is passed on as no forced state; other words must parse.
  std::optional<platform::TrackingState> forced;
  if (state != "auto") {
    forced = platform::ParseTrackingState(state);
    if (!forced) {
      failure = "unknown tracking state \"" + state + "\" (tracking, limited, none or auto)";
      return false;
    }
  }
  if (!run.Ar().ForceMarkerState(name, forced)) {
    failure = "the world has no marker \"" + name + "\"";
    return false;
  }
  run.Step();
  return true;
}

bool Tracking(StepContext& run, const json& body, const json&, std::string& failure) {
  const std::string condition = body.get<std::string>();
  // Handled ahead of the table because it fails the session instead of setting a reason.
  if (condition == "error") {
    run.Ar().FailSession();
    run.Step();
    return true;
  }
  const auto* known = std::find_if(std::begin(kTrackingConditions), std::end(kTrackingConditions),
                                   [&](const auto& entry) { return entry.first == condition; });
  if (known == std::end(kTrackingConditions)) {
    std::string names;
    for (const auto& [name, reason] : kTrackingConditions)
      names += std::string(name) + ", ";
    failure = "unknown tracking condition \"" + condition + "\" (" + names + "or error)";
    return false;
  }
  // "tracking" takes this path too, with the reason None. A refusal means an earlier "error" step
  // ended the session, so no frame is stepped.
  if (!run.Ar().SetNotTracking(known->second)) {
    failure = "the AR session has failed (\"error\"); only a new launch tracks again";
    return false;
  }
  run.Step();
  return true;
}

} // namespace velmora::runner::steps
