#pragma once

#include "platform/ARPose.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Log;
class Random;
} // namespace velmora::platform

namespace velmora::sim {

// One anchor as the simulated cloud keeps it: where it was hosted and until when it resolves.
struct SimHostedAnchor {
  std::string id;
  platform::Pose pose;
  std::chrono::sys_seconds hosted;
  std::chrono::sys_seconds expires; // it no longer resolves from this moment on
};

// The simulated cloud's hosted anchors, kept in "cloud-anchors.json" in the device folder so that a later
// launch of the same installation resolves them:
//   {"anchors": [{"id": "ca-…", "position": [x, y, z], "rotation": [w, x, y, z], "hosted": s, "expires": s}]}
// with the times in whole seconds since 1970 (UTC). Every change is written through at once, crash-safely,
// and drops the anchors that have expired. A file that is not such a store is logged, moved aside as
// "cloud-anchors.json.corrupt-N" and the store starts empty; when only some entries are broken, the file
// is moved aside as well and the good entries are written back, so that nothing is lost either way.
class SimCloudAnchorStore {
public:
  static constexpr const char* FileName = "cloud-anchors.json";

  // Reads the store of the device folder `folder`; `log` may be null.
  SimCloudAnchorStore(const std::filesystem::path& folder, platform::Log* log);

  // The anchor hosted under `id` that has not expired at `now`; nullptr when there is none.
  const SimHostedAnchor* FindLive(std::string_view id, std::chrono::sys_seconds now) const;
  // A new id drawn from the device's generator ("ca-" and 16 hex digits) that no kept anchor has: a later
  // launch with the same seed draws the same ids again.
  std::string NewId(platform::Random& random) const;
  // Keeps the anchor and writes the store. False with `error` when the store cannot be written: the
  // anchor is then not kept, as the cloud would not have it.
  bool Add(SimHostedAnchor anchor, std::chrono::sys_seconds now, std::string& error);

  const std::vector<SimHostedAnchor>& Anchors() const { return anchors_; }
  const std::filesystem::path& File() const { return file_; }

private:
  void Load();
  void SetAside(const std::string& reason, bool keptSome);
  bool Save(std::string& error) const;

  std::filesystem::path file_;
  platform::Log* log_ = nullptr;
  std::vector<SimHostedAnchor> anchors_;
};

} // namespace velmora::sim
