/*
 * Keeps hosted anchors in memory and mirrors them in one JSON file. The constructor loads that
 * file, accepting an entry only when each of its fields passes the checks, and afterwards lookups
 * run on the vector alone. A change is made in memory first and then the whole list is written; if
 * the write fails, the earlier list comes back, so memory does not run ahead of the disk. Reader
 * and writer must agree on field names, quaternion order and time unit.
 */
#include "platform/sim/ar/SimCloudAnchorStore.h"

#include "platform/InputLimits.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/sim/StoreFile.h"
#include "util/AtomicFileWrite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

namespace velmora::sim {
namespace {

using nlohmann::json;

// A number that a float holds.
std::optional<float> Number(const json& value) {
  if (!value.is_number())
    return std::nullopt;
  const double number = value.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused too. A value
  // such as 1e39 is a valid double but exceeds the float range, and is refused before the cast.
  if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max())))
    return std::nullopt;
  return static_cast<float>(number);
}

// What the service hands out and the application accepts: letters, digits, "-" and "_".
bool IsId(const std::string& id) {
  // The lambda takes unsigned char because std::isalnum is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  return !id.empty() && id.size() <= 128 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
}

// One entry of the file; nullopt when any part of it is missing or of the wrong kind.
std::optional<SimHostedAnchor> ReadAnchor(const json& entry) {
  if (!entry.is_object())
    return std::nullopt;
  // A missing key yields a null json, which then fails the type checks below, so absent and
  // mistyped fields take the same way out. The const references keep the returned temporaries
  // alive to the end of the function.
  const json& id = entry.value("id", json());
  const json& position = entry.value("position", json());
  const json& rotation = entry.value("rotation", json());
  const json& hosted = entry.value("hosted", json());
  const json& expires = entry.value("expires", json());
  if (!id.is_string() || !IsId(id.get<std::string>()) || !position.is_array() || position.size() != 3 ||
      !rotation.is_array() || rotation.size() != 4 || !hosted.is_number_integer() ||
      !expires.is_number_integer())
    return std::nullopt;
  float values[7];
  // Indices 0 to 2 read the position and 3 to 6 the rotation, so i = 3 reads rotation[0], which is
  // w, the first argument of the glm::quat constructor.
  for (std::size_t i = 0; i < 7; ++i) {
    const auto value = Number(i < 3 ? position[i] : rotation[i - 3]);
    if (!value)
      return std::nullopt;
    values[i] = *value;
  }
  SimHostedAnchor anchor;
  anchor.id = id.get<std::string>();
  anchor.pose.position = {values[0], values[1], values[2]};
  const glm::quat turn(values[3], values[4], values[5], values[6]);
  // A rotation is a unit quaternion; anything far from one was not written by the service.
  if (!(std::abs(glm::length(turn) - 1.0f) < 1e-3f))
    return std::nullopt;
  // Removes the small length error that the tolerance above lets through.
  anchor.pose.rotation = glm::normalize(turn);
  anchor.hosted = std::chrono::sys_seconds(std::chrono::seconds(hosted.get<std::int64_t>()));
  anchor.expires = std::chrono::sys_seconds(std::chrono::seconds(expires.get<std::int64_t>()));
  return anchor;
}

json WriteAnchor(const SimHostedAnchor& anchor) {
  const platform::Pose& pose = anchor.pose;
  return {{"id", anchor.id},
          {"position", {pose.position.x, pose.position.y, pose.position.z}},
          {"rotation", {pose.rotation.w, pose.rotation.x, pose.rotation.y, pose.rotation.z}},
          {"hosted", anchor.hosted.time_since_epoch().count()},
          {"expires", anchor.expires.time_since_epoch().count()}};
}

} // namespace

SimCloudAnchorStore::SimCloudAnchorStore(const std::filesystem::path& folder, platform::Log* log)
    : file_(folder / FileName), log_(log) {
  Load();
}

// Runs from the constructor, with anchors_ still empty. A file that does not exist is the normal
// first launch and is not logged.
void SimCloudAnchorStore::Load() {
  RemoveLeftoverTemp(file_, log_);
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec))
    return;
  std::string wrong;
  const auto document = platform::ReadJsonInput(file_, platform::limits::kCloudAnchorStore, wrong);
  if (!document) {
    SetAside(wrong, false);
    return;
  }
  if (!document->is_object() || !document->contains("anchors") || !(*document)["anchors"].is_array()) {
    SetAside("not an object with an \"anchors\" array", false);
    return;
  }
  std::size_t broken = 0;
  for (const json& entry : (*document)["anchors"]) {
    if (auto anchor = ReadAnchor(entry))
      anchors_.push_back(std::move(*anchor));
    else
      ++broken;
  }
  if (broken == 0)
    return;
  // With three good entries and one broken, the reason reads "1 of its 4 anchors are broken". The
  // file has to be moved before Save writes a new one under the same name.
  SetAside(std::to_string(broken) + " of its " + std::to_string(broken + anchors_.size()) +
               " anchors are broken",
           !anchors_.empty());
  std::string error;
  if (!anchors_.empty() && !Save(error) && log_)
    log_->Error("The cloud anchors kept could not be written back: " + error);
}

void SimCloudAnchorStore::SetAside(const std::string& reason, bool keptSome) {
  std::string error;
  // The move happens with or without a log; only the report needs one. An empty path means that
  // the move failed and error says why.
  const std::filesystem::path aside = MoveAside(file_, error);
  if (!log_)
    return;
  const std::string name = file_.filename().string();
  const std::string start = keptSome ? "keeping the anchors that read" : "starting with no anchors";
  if (aside.empty())
    log_->Error("Cloud anchor store " + name + " is corrupted (" + reason +
                ") and could not be moved aside (" + error + "); " + start);
  else
    log_->Error("Cloud anchor store " + name + " is corrupted (" + reason + "); moved it to " +
                aside.filename().string() + ", " + start);
}

// An anchor is already dead when now equals expires. Expired anchors may stay in the vector until
// the next Add, hence the time check here. The pointer refers into anchors_ and does not survive
// an Add.
const SimHostedAnchor* SimCloudAnchorStore::FindLive(std::string_view id,
                                                     std::chrono::sys_seconds now) const {
  const auto it = std::find_if(anchors_.begin(), anchors_.end(), [&](const SimHostedAnchor& anchor) {
    return anchor.id == id && now < anchor.expires;
  });
  return it == anchors_.end() ? nullptr : &*it;
}

std::string SimCloudAnchorStore::NewId(platform::Random& random) const {
  for (;;) {
    // Sixteen hex digits for 64 bits, plus the terminating zero.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, static_cast<std::uint64_t>(random()));
    std::string id = std::string("ca-") + digits;
    if (std::none_of(anchors_.begin(), anchors_.end(), [&](const SimHostedAnchor& a) { return a.id == id; }))
      return id;
  }
}

bool SimCloudAnchorStore::Add(SimHostedAnchor anchor, std::chrono::sys_seconds now, std::string& error) {
  // Copied before the expired anchors are dropped, so that a failed write restores those as well
  // as leaving out the new one.
  std::vector<SimHostedAnchor> before = anchors_;
  std::erase_if(anchors_, [now](const SimHostedAnchor& kept) { return !(now < kept.expires); });
  anchors_.push_back(std::move(anchor));
  if (Save(error))
    return true;
  anchors_ = std::move(before);
  return false;
}

bool SimCloudAnchorStore::Save(std::string& error) const {
  // Starts as an array because a default json is null, which Load would not accept under
  // "anchors".
  json anchors = json::array();
  for (const SimHostedAnchor& anchor : anchors_)
    anchors.push_back(WriteAnchor(anchor));
  // A device folder that was removed is not recreated behind the device's back.
  return util::ReplaceFileAtomically(file_, json{{"anchors", anchors}}.dump(2) + "\n", error,
                                     util::MissingFolder::Fail);
}

} // namespace velmora::sim
