#pragma once

#include "platform/ContentDelivery.h"
#include "platform/delivery/BundleManifest.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace velmora::delivery {

// The device cache folder: <root>/<label>/ holds a verified bundle (its files and its manifest.json),
// <root>/.staging/ holds bundles being fetched. A label folder only ever appears by renaming a complete,
// verified staging folder, and disappears by renaming it away before deleting, so no reader sees half
// of one. Labels cannot contain '.', so the staging folder never collides with a label.
class BundleCache {
public:
  explicit BundleCache(std::filesystem::path root) : root_(std::move(root)) {}
  BundleCache(const BundleCache&) = delete;
  BundleCache& operator=(const BundleCache&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path LabelFolder(const std::string& label) const { return root_ / label; }

  // Creates the folders and removes staging left by an earlier run that stopped mid-transfer.
  platform::ContentResult<bool> Prepare();

  // The manifest of the label's cached copy when it is complete: its manifest parses and every file is
  // there with the size the manifest gives (contents were hash-checked before installation).
  std::optional<BundleManifest> Cached(const std::string& label) const;

  // A fresh, empty staging folder for one transfer of the label.
  platform::ContentResult<std::filesystem::path> CreateStaging(const std::string& label);
  // Deletes a staging folder and everything in it.
  void Discard(const std::filesystem::path& staging);
  // Moves a complete staging folder into place as the label's cached copy, replacing an older one.
  platform::ContentResult<bool> Install(const std::filesystem::path& staging, const std::string& label);

  // True when a cached copy was removed.
  platform::ContentResult<bool> Remove(const std::string& label);
  // Removes every label folder and every stale staging folder; the value is the number of labels removed.
  platform::ContentResult<std::uint64_t> RemoveAll();

private:
  std::filesystem::path StagingRoot() const { return root_ / ".staging"; }
  std::filesystem::path UniqueStagingName(const std::string& label, const char* kind);
  // Renames the label folder away and deletes it; caller holds mutex_.
  platform::ContentResult<bool> RemoveLocked(const std::string& label);
  void SyncRoot() const;

  std::filesystem::path root_;
  mutable std::mutex mutex_;
  std::set<std::filesystem::path> activeStaging_;
  std::atomic<std::uint64_t> nextStaging_ = 0;
};

} // namespace velmora::delivery
