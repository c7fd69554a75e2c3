#pragma once

#include "platform/cloud/ChangeFeed.h"
#include "platform/cloud/ListenerRegistry.h"
#include "platform/cloud/SqliteDocumentStore.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

namespace velmora::cloud {

// Live queries on a SQLite file. Writes of this process wake the feed at once; writes of other
// connections and processes are noticed through PRAGMA data_version, checked about every 100 ms. Either
// way the feed re-reads the collections concerned on its own connection and publishes what changed.
class SqliteChangeFeed final : public ChangeFeed {
public:
  SqliteChangeFeed(std::filesystem::path path, platform::MainThreadDispatcher& dispatcher);
  ~SqliteChangeFeed() override;
  SqliteChangeFeed(const SqliteChangeFeed&) = delete;
  SqliteChangeFeed& operator=(const SqliteChangeFeed&) = delete;

  std::unique_ptr<platform::Subscription>
  Subscribe(const std::string& collection, platform::DocumentDatabase::SnapshotCallback callback) override;
  void OnLocalWrite(const std::string& collection) override;
  ListenerRegistry& Listeners() override { return registry_; }

private:
  void Run();
  void Wake();

  SqliteDocumentStore store_; // used by the feed's thread only
  ListenerRegistry registry_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::set<std::string> dirty_; // collections written by this process since the last pass
  bool woken_ = false;
  bool stopping_ = false;
  std::thread thread_; // last: started once everything above exists
};

} // namespace velmora::cloud
