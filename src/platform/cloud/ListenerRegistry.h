#pragma once

#include "platform/DocumentDatabase.h"
#include "platform/cloud/DocumentStore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::cloud {

// The live queries of one change feed. The feed's thread reads collections and publishes them here; the
// registry turns them into snapshots, skips those equal to the last one a query received, and posts the
// rest to the main thread. A subscription may outlive the registry; once destroyed it receives nothing.
class ListenerRegistry {
public:
  // wake is called when a query is added, so the feed's thread reads its first snapshot.
  ListenerRegistry(platform::MainThreadDispatcher& dispatcher, std::function<void()> wake);
  ~ListenerRegistry();
  ListenerRegistry(const ListenerRegistry&) = delete;
  ListenerRegistry& operator=(const ListenerRegistry&) = delete;

  std::unique_ptr<platform::Subscription> Add(const std::string& collection,
                                              platform::DocumentDatabase::SnapshotCallback callback);

  bool Empty() const;
  std::vector<std::string> Collections() const;          // distinct, of every live query
  std::vector<std::string> UnstartedCollections() const; // of queries that have had no snapshot yet

  // force: deliver even when equal to what a query last received (a fresh snapshot after reconnecting).
  void Publish(const std::string& collection, const CollectionRead& read, bool force);
  // Tells every query that the database cannot be reached, once per outage of that query.
  void PublishError(const std::string& message);

  struct State;

private:
  platform::MainThreadDispatcher& dispatcher_;
  std::shared_ptr<State> state_;
  std::function<void()> wake_;
};

} // namespace velmora::cloud
