#pragma once

#include "platform/ContentDelivery.h"
#include "platform/delivery/BundleManifest.h"
#include "platform/delivery/ChunkQueue.h"
#include "platform/delivery/DeliveryOptions.h"
#include "platform/delivery/FileFlusher.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace velmora::delivery {

class BundleCache;
class BundleSource;
class ProgressSteps;

// Fetches a label's manifest and checks it.
platform::ContentResult<BundleManifest> FetchManifest(BundleSource& source, const std::string& label,
                                                      std::uint64_t maxBytes,
                                                      const std::atomic<bool>& cancelled);

// One bundle download, run start to end on a worker thread: manifest, then every file streamed into a
// staging folder and checked against its size and SHA-256, then the folder renamed into the cache. Any
// failure deletes the staging folder, so the cache holds either the whole verified bundle or nothing new.
class BundleTransfer {
public:
  using Progress = std::function<void(float fraction)>;

  BundleTransfer(std::string label, BundleCache& cache, BundleSource& source, const DeliveryOptions& options,
                 const std::atomic<bool>& cancelled, Progress progress);
  BundleTransfer(const BundleTransfer&) = delete;
  BundleTransfer& operator=(const BundleTransfer&) = delete;

  // Told the bundle's size once its manifest is in.
  void OnSize(std::function<void(std::uint64_t bytes)> sized) { sized_ = std::move(sized); }
  // The value is the number of bundle bytes transferred.
  platform::ContentResult<std::uint64_t> Run();

private:
  platform::ContentResult<std::uint64_t> Stage(const BundleManifest& manifest,
                                               const std::filesystem::path& staging, ProgressSteps& steps);
  platform::ContentResult<std::uint64_t> Failure(const std::string& why) const;

  std::string label_;
  BundleCache& cache_;
  BundleSource& source_;
  const DeliveryOptions& options_;
  const std::atomic<bool>& cancelled_;
  Progress progress_;
  std::function<void(std::uint64_t)> sized_;
  ChunkQueue chunks_; // between the receiving thread and each file's writer, reused file after file
  FileFlusher flusher_;
};

} // namespace velmora::delivery
