#pragma once

#include "platform/DocumentDatabase.h"
#include "platform/PendingWork.h"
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
//
// Timing: a query's first snapshot is an operation begun when the query is added; the snapshots that a
// write of this process causes go with that write's notice (HoldLocalWrite), so they reach the main
// thread a modelled time after the write; anything else (a change made elsewhere) is posted as it comes.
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
  // The same, reading under the registry's lock, so a read cannot overtake a local write (below); returns
  // what was read.
  CollectionRead Publish(const std::string& collection, const std::function<CollectionRead()>& read,
                         bool force);

  // A write of this process to `collection` is about to run: until ReleaseLocalWrite, what is published
  // of that collection waits for `notice`. Writes of one database run one at a time.
  void HoldLocalWrite(const std::string& collection, std::shared_ptr<platform::PendingWork> notice);
  // The write is over; `after` (null when it failed) is the collection as it left it: queries that have
  // not seen it get it, and the notice completes with every snapshot held for it.
  void ReleaseLocalWrite(const std::string& collection, const CollectionRead* after);
  // Some live query follows the collection.
  bool Watches(const std::string& collection) const;
  // Tells every query that the database cannot be reached, once per outage of that query.
  void PublishError(const std::string& message);

  struct State;

private:
  platform::MainThreadDispatcher& dispatcher_;
  std::shared_ptr<State> state_;
  std::function<void()> wake_;
};

} // namespace velmora::cloud
