#pragma once

#include "platform/cloud/ChangeFeed.h"
#include "platform/cloud/ListenerRegistry.h"
#include "platform/cloud/PostgresDocumentStore.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace velmora::cloud {

// Live queries on PostgreSQL: a thread LISTENs on its own connection and, for every notified collection,
// re-reads it and publishes the result. When the server goes away the thread reports the outage once,
// reconnects with a growing pause (0.1 s doubling up to 2 s) and then delivers fresh snapshots.
class PostgresChangeFeed final : public ChangeFeed {
public:
  PostgresChangeFeed(std::string address, platform::MainThreadDispatcher& dispatcher);
  ~PostgresChangeFeed() override;
  PostgresChangeFeed(const PostgresChangeFeed&) = delete;
  PostgresChangeFeed& operator=(const PostgresChangeFeed&) = delete;

  std::unique_ptr<platform::Subscription>
  Subscribe(const std::string& collection, platform::DocumentDatabase::SnapshotCallback callback) override;
  void OnLocalWrite(const std::string&) override {} // the trigger's NOTIFY reports it
  ListenerRegistry& Listeners() override { return registry_; }

private:
  void Run();
  bool Listen();                                        // connects and LISTENs; false while unreachable
  bool WaitForInput(std::chrono::milliseconds timeout); // false when woken or timed out only
  void Wake();

  PostgresDocumentStore store_; // used by the feed's thread only
  ListenerRegistry registry_;
  int wakeFd_ = -1;
  std::atomic<bool> stopping_ = false;
  std::thread thread_; // last: started once everything above exists
};

} // namespace velmora::cloud
