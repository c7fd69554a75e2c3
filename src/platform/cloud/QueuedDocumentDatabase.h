#pragma once

#include "platform/DocumentDatabase.h"
#include "platform/cloud/ChangeFeed.h"
#include "platform/cloud/DocumentStore.h"
#include "platform/cloud/PendingWrites.h"
#include "platform/cloud/WorkQueue.h"

#include <atomic>
#include <filesystem>
#include <memory>

namespace velmora::platform {
class MainThreadDispatcher;
class PendingWork;
class Random;
} // namespace velmora::platform

namespace velmora::cloud {

// The document database over one back end: reads and writes run in call order on a worker thread with
// the store's own connection, live queries come from the back end's change feed, and every completion is
// posted to the main thread. Destruction finishes the writes already accepted.
//
// With a pending-writes file, a write that finds the back end unreachable is not lost: it is kept in the
// file (which survives a restart) and reported as done, and every later write waits behind it, so that the
// writes reach the back end in the order they were made. The queue is written out before each later read
// or write and whenever a live query gets a snapshot again (the back end is back); a queued write that the
// back end then refuses is dropped, as it would have been refused at once.
class QueuedDocumentDatabase final : public platform::DocumentDatabase {
public:
  // Generated document ids draw from `random` when given (the device's generator), else from the system.
  QueuedDocumentDatabase(platform::MainThreadDispatcher& dispatcher, std::unique_ptr<DocumentStore> store,
                         std::unique_ptr<ChangeFeed> feed, platform::Random* random = nullptr,
                         std::filesystem::path pendingWritesFile = {});
  ~QueuedDocumentDatabase() override;
  QueuedDocumentDatabase(const QueuedDocumentDatabase&) = delete;
  QueuedDocumentDatabase& operator=(const QueuedDocumentDatabase&) = delete;

  std::unique_ptr<platform::Subscription> Listen(const std::string& collection,
                                                 SnapshotCallback onSnapshot) override;
  void Get(const std::string& collection, const std::string& id,
           std::function<void(platform::GetResult)> done) override;
  std::string Add(const std::string& collection, const nlohmann::json& document,
                  std::function<void(platform::AddResult)> done) override;
  void Set(const std::string& collection, const std::string& id, const nlohmann::json& document,
           std::function<void(platform::WriteResult)> done) override;
  void Update(const std::string& collection, const std::string& id, const std::string& field,
              const nlohmann::json& value, std::function<void(platform::WriteResult)> done) override;

private:
  template <class Result>
  static void Complete(platform::PendingWork& work, std::function<void(Result)> done, Result result);
  // Runs the write on the worker (unless `error` already refused it) and reports the store's answer.
  void Write(std::string error, PendingWrite write,
             std::function<void(platform::PendingWork&, std::string)> report);
  // On the worker: one write to the store, or into the queue behind the ones waiting.
  std::string Apply(const PendingWrite& write);
  std::string Run(const PendingWrite& write);
  // On the worker: writes out the queue, oldest first; false while the back end is still unreachable.
  bool WritePending();

  platform::MainThreadDispatcher& dispatcher_;
  platform::Random* random_ = nullptr;
  std::unique_ptr<DocumentStore> store_;
  std::unique_ptr<ChangeFeed> feed_;
  std::unique_ptr<PendingWrites> pending_; // null: writes to an unreachable back end fail
  std::atomic<bool> anyPending_{false};    // read on the main thread, written on the worker
  WorkQueue queue_;                        // last: joined first, while the store and feed still exist
};

} // namespace velmora::cloud
