#pragma once

#include "platform/DocumentDatabase.h"
#include "platform/cloud/ChangeFeed.h"
#include "platform/cloud/DocumentStore.h"
#include "platform/cloud/WorkQueue.h"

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
class QueuedDocumentDatabase final : public platform::DocumentDatabase {
public:
  // Generated document ids draw from `random` when given (the device's generator), else from the system.
  QueuedDocumentDatabase(platform::MainThreadDispatcher& dispatcher, std::unique_ptr<DocumentStore> store,
                         std::unique_ptr<ChangeFeed> feed, platform::Random* random = nullptr);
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
  // Validates, then runs the write (of `bytes`) on the worker and reports the store's answer.
  void Write(const std::string& collection, std::string error, std::uint64_t bytes,
             std::function<std::string()> write,
             std::function<void(platform::PendingWork&, std::string)> report);

  platform::MainThreadDispatcher& dispatcher_;
  platform::Random* random_ = nullptr;
  std::unique_ptr<DocumentStore> store_;
  std::unique_ptr<ChangeFeed> feed_;
  WorkQueue queue_; // last: joined first, while the store and feed still exist
};

} // namespace velmora::cloud
