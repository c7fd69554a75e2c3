/*
 * Runs one background thread that turns commits to the file into new snapshots for the queries
 * held in registry_. OnLocalWrite() and Wake() only change dirty_ and woken_ under mutex_ and
 * signal the thread; Run() takes these over, then reads through store_ with the mutex released, so
 * a slow read does not hold up a writer. The destructor sets stopping_ and joins, which lets a
 * pass in progress finish first.
 */
#include "platform/cloud/SqliteChangeFeed.h"

#include <chrono>
#include <optional>

namespace velmora::cloud {

namespace {
constexpr auto kPollInterval = std::chrono::milliseconds(100);
}

SqliteChangeFeed::SqliteChangeFeed(std::filesystem::path path, platform::MainThreadDispatcher& dispatcher)
    : store_(std::move(path)), registry_(dispatcher, [this] { Wake(); }), thread_([this] { Run(); }) {}

SqliteChangeFeed::~SqliteChangeFeed() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::unique_ptr<platform::Subscription>
SqliteChangeFeed::Subscribe(const std::string& collection,
                            platform::DocumentDatabase::SnapshotCallback callback) {
  return registry_.Add(collection, std::move(callback));
}

void SqliteChangeFeed::OnLocalWrite(const std::string& collection) {
  {
    std::lock_guard lock(mutex_);
    dirty_.insert(collection);
    woken_ = true;
  }
  wake_.notify_one();
}

void SqliteChangeFeed::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_one();
}

void SqliteChangeFeed::Run() {
  std::optional<std::int64_t> seenVersion;
  bool reachable = true;
  for (;;) {
    std::set<std::string> dirty;
    {
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, kPollInterval, [this] { return stopping_ || woken_; });
      if (stopping_) {
        return;
      }
      woken_ = false;
      // Taken by swap under the lock: a write that arrives during this pass goes into the emptied
      // set and is handled by the next one.
      dirty.swap(dirty_);
    }
    if (registry_.Empty()) {
      continue;
    }
    if (auto error = store_.Connect(); !error.empty()) {
      reachable = false;
      registry_.PublishError(error);
      continue;
    }
    // Back after a failure: every query gets a fresh snapshot even if nothing changed meanwhile.
    const bool fresh = !reachable;
    reachable = true;
    const auto version = store_.DataVersion();
    // The first pass has no seenVersion, and an unreadable version cannot prove that nothing
    // changed, so both count as a change.
    const bool changedElsewhere = !version || version != seenVersion;
    seenVersion = version;
    const auto publish = [this, &reachable](const std::string& collection, bool force) {
      auto read = registry_.Publish(
          collection, [this, &collection] { return store_.ReadCollection(collection); }, force);
      // One failed read clears the flag for all: with two collections and one failure, the next
      // pass re-reads both and forces both snapshots.
      reachable = reachable && read.error.empty(); // a failed read is retried on the next pass
    };
    for (const auto& collection : registry_.Collections()) {
      if (fresh || changedElsewhere || dirty.count(collection) > 0) {
        publish(collection, fresh);
      }
    }
    for (const auto& collection : registry_.UnstartedCollections()) {
      publish(collection, false);
    }
  }
}

} // namespace velmora::cloud
