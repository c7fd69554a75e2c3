/*
 * Manages bundle folders on disk, each under its label, and moves finished downloads into place by
 * a rename. CreateStaging() registers a folder in activeStaging_, the caller fills it, and then
 * Install() renames it to its label or Discard() deletes it. Removal goes the other way: the
 * folder is renamed into the staging area and deleted there. Installs, removals and sweeps of
 * leftovers take turns on mutex_, and the sweeps spare the folders in activeStaging_.
 */
#include "platform/delivery/BundleCache.h"

#include "platform/delivery/BundlePaths.h"

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace velmora::delivery {

namespace fs = std::filesystem;
using platform::ContentResult;

namespace {

std::optional<std::string> ReadSmallFile(const fs::path& path, std::uintmax_t limit) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error || size > limit) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    return std::nullopt;
  }
  return text.str();
}

// 16 * 1,048,576 = 16,777,216 bytes; a manifest of just this size is still read.
constexpr std::uintmax_t kMaxCachedManifestBytes = 16u << 20;

} // namespace

ContentResult<bool> BundleCache::Prepare() {
  std::error_code error;
  fs::create_directories(StagingRoot(), error);
  if (error) {
    return ContentResult<bool>::Failure("Could not create the content cache " + root_.string() + ": " +
                                        error.message());
  }
  std::lock_guard lock(mutex_);
  // Clears what interrupted downloads and unfinished deletes left behind. A leftover that cannot
  // be removed is no failure and stays for a later sweep.
  for (const auto& entry : fs::directory_iterator(StagingRoot(), error)) {
    if (activeStaging_.count(entry.path()) == 0) {
      std::error_code removeError;
      fs::remove_all(entry.path(), removeError);
    }
  }
  return ContentResult<bool>::Success(true);
}

std::optional<BundleManifest> BundleCache::Cached(const std::string& label) const {
  const fs::path folder = LabelFolder(label);
  const auto text = ReadSmallFile(folder / BundleManifest::kFileName, kMaxCachedManifestBytes);
  if (!text) {
    return std::nullopt;
  }
  auto manifest = BundleManifest::Parse(*text, label);
  if (!manifest.Ok()) {
    return std::nullopt;
  }
  for (const auto& file : manifest.Value().files) {
    std::error_code error;
    const fs::path path = folder / file.path;
    // symlink_status() does not follow a link, so one in place of a file is a mismatch. Only type
    // and size are compared, and one mismatch makes the whole bundle count as not cached.
    if (!fs::is_regular_file(fs::symlink_status(path, error)) || fs::file_size(path, error) != file.size ||
        error) {
      return std::nullopt;
    }
  }
  return manifest.Value();
}

// The process id separates processes and the counter separates calls within one: for the label
// demo, process 4312 may produce demo.part.4312.0 and then demo.old.4312.1.
fs::path BundleCache::UniqueStagingName(const std::string& label, const char* kind) {
  return StagingRoot() /
         (label + "." + kind + "." + std::to_string(::getpid()) + "." + std::to_string(nextStaging_++));
}

ContentResult<fs::path> BundleCache::CreateStaging(const std::string& label) {
  using Result = ContentResult<fs::path>;
  const fs::path staging = UniqueStagingName(label, "part");
  std::error_code error;
  // Under the lock, so that a sweep never takes a folder between its creation and its registration.
  std::lock_guard lock(mutex_);
  fs::create_directories(StagingRoot(), error);
  // create_directory() returns false without an error when the folder exists; that is refused too,
  // so two downloads do not share one.
  if (error || !fs::create_directory(staging, error) || error) {
    return Result::Failure("Could not create a download folder in " + root_.string() + ": " +
                           (error ? error.message() : std::string("it already exists")));
  }
  activeStaging_.insert(staging);
  return Result::Success(staging);
}

void BundleCache::Discard(const fs::path& staging) {
  std::error_code error;
  // Deleted before it is unregistered, so a sweep does not work on the same folder meanwhile; the
  // slow delete runs without the lock.
  fs::remove_all(staging, error);
  std::lock_guard lock(mutex_);
  activeStaging_.erase(staging);
}

ContentResult<bool> BundleCache::Install(const fs::path& staging, const std::string& label) {
  std::lock_guard lock(mutex_);
  const fs::path target = LabelFolder(label);
  std::error_code error;
  // An old copy has to go first, because a rename cannot replace a folder that has files in it.
  if (fs::exists(fs::symlink_status(target, error))) {
    auto removed = RemoveLocked(label);
    if (!removed.Ok()) {
      return removed;
    }
  }
  fs::rename(staging, target, error);
  if (error) {
    return ContentResult<bool>::Failure("Could not move bundle '" + label +
                                        "' into the cache: " + error.message());
  }
  activeStaging_.erase(staging);
  SyncRoot();
  return ContentResult<bool>::Success(true);
}

// The caller holds mutex_. The value tells whether there was a copy to remove: true for one taken
// away, false for none, and neither is a failure.
ContentResult<bool> BundleCache::RemoveLocked(const std::string& label) {
  const fs::path folder = LabelFolder(label);
  std::error_code error;
  if (!fs::exists(fs::symlink_status(folder, error))) {
    return ContentResult<bool>::Success(false);
  }
  // Renaming first makes the copy vanish at once; the slow delete then works on a name nobody reads.
  const fs::path trash = UniqueStagingName(label, "old");
  fs::rename(folder, trash, error);
  if (error) {
    return ContentResult<bool>::Failure("Could not remove bundle '" + label +
                                        "' from the cache: " + error.message());
  }
  fs::remove_all(trash, error); // a leftover is swept by the next Prepare()
  return ContentResult<bool>::Success(true);
}

ContentResult<bool> BundleCache::Remove(const std::string& label) {
  std::lock_guard lock(mutex_);
  return RemoveLocked(label);
}

ContentResult<std::uint64_t> BundleCache::RemoveAll() {
  using Result = ContentResult<std::uint64_t>;
  std::lock_guard lock(mutex_);
  std::error_code error;
  std::uint64_t removed = 0;
  std::string firstFailure;
  if (!fs::exists(root_, error)) {
    return Result::Success(0);
  }
  std::vector<std::string> labels;
  for (const auto& entry : fs::directory_iterator(root_, error)) {
    const std::string name = entry.path().filename().string();
    // Only our own entries: the folder may be shared with other caches of the device.
    if (IsValidLabel(name) && entry.is_directory(error)) {
      labels.push_back(name);
    }
  }
  if (error) {
    return Result::Failure("Could not list the content cache " + root_.string() + ": " + error.message());
  }
  for (const auto& label : labels) {
    // One failure does not stop the rest: if the second of three labels fails, the other two are
    // still removed, but the result is the failure and not the count 2.
    auto result = RemoveLocked(label);
    if (!result.Ok() && firstFailure.empty()) {
      firstFailure = result.ErrorMessage();
    }
    removed += result.Ok() && result.Value() ? 1 : 0;
  }
  for (const auto& entry : fs::directory_iterator(StagingRoot(), error)) {
    if (activeStaging_.count(entry.path()) == 0) {
      std::error_code removeError;
      fs::remove_all(entry.path(), removeError);
    }
  }
  if (!firstFailure.empty()) {
    return Result::Failure(firstFailure);
  }
  return Result::Success(removed);
}

void BundleCache::SyncRoot() const {
  // Syncing the folder makes the rename itself durable across a power loss; a failure is ignored,
  // as the bundle is already in place.
  const int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

} // namespace velmora::delivery
