#pragma once

#include "platform/ContentDelivery.h"
#include "platform/PendingWork.h"
#include "platform/delivery/BundleCache.h"
#include "platform/delivery/DeliveryOptions.h"
#include "platform/delivery/HandleTable.h"
#include "platform/delivery/TaskThreads.h"

#include <atomic>

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::delivery {

// The content delivery system of the device: bundles fetched from a file:// folder or an HTTP(S) server
// into the device cache, each verified against its manifest before it counts as cached. Network and
// disk work runs on worker threads; every callback goes through the dispatcher, each operation begun
// there with its cost (a download: the bundle's bytes over the network; loads from the cache: local). The
// dispatcher must outlive the service. Destroying the service cancels running transfers and waits for them to
// end.
class DeliveryService final : public platform::ContentDelivery {
public:
  DeliveryService(DeliveryOptions options, platform::MainThreadDispatcher& dispatcher);
  ~DeliveryService() override;
  DeliveryService(const DeliveryService&) = delete;
  DeliveryService& operator=(const DeliveryService&) = delete;

  void Initialize(InitializeCallback done) override;
  platform::ContentHandle Download(const std::string& label, ProgressCallback progress,
                                   DownloadCallback done) override;
  void Abort(platform::ContentHandle transfer) override;
  void GetDownloadSize(const std::string& label, SizeCallback done) override;
  void LoadTemplate(const std::string& label, TemplateCallback done) override;
  void LoadClip(const std::string& label, ClipCallback done) override;
  platform::ContentResult<bool> ClearLabel(const std::string& label) override;
  platform::ContentResult<std::uint64_t> ClearAll() override;
  void Release(platform::ContentHandle handle) override;
  bool IsValid(platform::ContentHandle handle) const override;

private:
  // Runs `work` on a worker and posts its result to `done`; an exception or a refused thread becomes a
  // failure result.
  // The operation is begun with `cost` on the dispatcher; `work` gets it to tell what it learns (bytes,
  // progress).
  template <typename T, typename Work>
  void RunAndPost(std::function<void(const platform::ContentResult<T>&)> done, Work work,
                  platform::WorkCost cost, std::function<void(float)> progress = {});
  platform::ContentResult<std::uint64_t> RunTransfer(const std::string& label,
                                                     const HandleTable::Transfer& transfer,
                                                     platform::PendingWork& pending);

  DeliveryOptions options_;
  platform::MainThreadDispatcher& dispatcher_;
  BundleCache cache_;
  HandleTable handles_;
  std::atomic<bool> stopping_ = false;
  TaskThreads workers_; // last: joined before anything it uses goes away
};

} // namespace velmora::delivery
