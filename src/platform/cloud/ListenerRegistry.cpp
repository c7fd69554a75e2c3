#include "platform/cloud/ListenerRegistry.h"

#include "platform/InputLimits.h"
#include "platform/MainThreadDispatcher.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace velmora::cloud {

namespace {

struct Query {
  std::string collection;
  std::shared_ptr<platform::DocumentDatabase::SnapshotCallback> callback;
  std::shared_ptr<std::atomic<bool>> alive;
  std::optional<CollectionRead> last; // what the query last received; empty before its first snapshot
  std::shared_ptr<platform::PendingWork> first; // the first snapshot's operation, until it is delivered
};

std::uint64_t BytesOf(const CollectionRead& read) {
  std::uint64_t bytes = 0;
  for (const auto& document : read.documents) {
    bytes += document.id.size() + document.json.size();
  }
  return bytes;
}

// A collection's documents as last parsed, by id, with the text they were parsed from.
struct ParsedDocument {
  std::string text;
  std::shared_ptr<const nlohmann::json> data;
};
using ParsedCollection = std::map<std::string, ParsedDocument>;

// Parses what a back end read, reusing the document parsed before when its text is unchanged (so
// listeners can tell an unchanged document by its pointer); a document that is not valid JSON makes the
// whole snapshot an error, since handing out a partial collection would look like deleted documents.
std::shared_ptr<const platform::QuerySnapshot>
ToSnapshot(const std::string& collection, const CollectionRead& read, ParsedCollection& parsed) {
  auto snapshot = std::make_shared<platform::QuerySnapshot>();
  if (!read.error.empty()) {
    snapshot->error = read.error;
    return snapshot;
  }
  ParsedCollection now;
  snapshot->documents.reserve(read.documents.size());
  for (const auto& stored : read.documents) {
    const auto before = parsed.find(stored.id);
    if (before != parsed.end() && before->second.text == stored.json) {
      snapshot->documents.emplace_back(stored.id, before->second.data);
      now.emplace(stored.id, std::move(before->second));
      continue;
    }
    std::string wrong;
    auto data = platform::ParseJsonInput(stored.json, platform::limits::kEventDocument, wrong);
    if (!data || !data->is_object()) {
      snapshot->documents.clear();
      snapshot->error = "document " + collection + "/" + stored.id +
                        (data ? " does not hold a JSON object" : " cannot be read: " + wrong);
      return snapshot;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(*data));
    snapshot->documents.emplace_back(stored.id, shared);
    now.emplace(stored.id, ParsedDocument{stored.json, std::move(shared)});
  }
  parsed = std::move(now);
  return snapshot;
}

} // namespace

struct ListenerRegistry::State {
  mutable std::mutex mutex;
  std::map<std::uint64_t, Query> queries;
  std::uint64_t nextKey = 1;
  struct Held {
    std::shared_ptr<platform::PendingWork> notice;
    std::vector<std::function<void()>> snapshots;
  };
  std::map<std::string, Held> held;               // by collection, while a local write runs
  std::map<std::string, ParsedCollection> parsed; // by collection

  // Hands a snapshot to a query (the lock is held): with its first operation, with a held write's
  // notice, or straight to the main thread.
  void Deliver(platform::MainThreadDispatcher& dispatcher, Query& query,
               std::shared_ptr<const platform::QuerySnapshot> snapshot, std::uint64_t bytes) {
    auto task = [callback = query.callback, alive = query.alive, snapshot = std::move(snapshot)] {
      if (alive->load()) {
        (*callback)(*snapshot);
      }
    };
    if (query.first) {
      auto first = std::move(query.first);
      first->SetBytes(bytes);
      first->Complete(std::move(task));
    } else if (auto hold = held.find(query.collection); hold != held.end()) {
      hold->second.snapshots.push_back(std::move(task));
    } else {
      dispatcher.Post(std::move(task));
    }
  }
};

namespace {

class RegisteredQuery final : public platform::Subscription {
public:
  RegisteredQuery(std::weak_ptr<ListenerRegistry::State> state, std::uint64_t key,
                  std::shared_ptr<std::atomic<bool>> alive)
      : state_(std::move(state)), key_(key), alive_(std::move(alive)) {}
  ~RegisteredQuery() override {
    alive_->store(false);
    if (auto state = state_.lock()) {
      std::lock_guard lock(state->mutex);
      state->queries.erase(key_);
    }
  }
  RegisteredQuery(const RegisteredQuery&) = delete;
  RegisteredQuery& operator=(const RegisteredQuery&) = delete;

private:
  std::weak_ptr<ListenerRegistry::State> state_;
  std::uint64_t key_;
  std::shared_ptr<std::atomic<bool>> alive_;
};

} // namespace

ListenerRegistry::ListenerRegistry(platform::MainThreadDispatcher& dispatcher, std::function<void()> wake)
    : dispatcher_(dispatcher), state_(std::make_shared<State>()), wake_(std::move(wake)) {}

ListenerRegistry::~ListenerRegistry() = default;

std::unique_ptr<platform::Subscription>
ListenerRegistry::Add(const std::string& collection, platform::DocumentDatabase::SnapshotCallback callback) {
  auto alive = std::make_shared<std::atomic<bool>>(true);
  std::uint64_t key = 0;
  {
    std::lock_guard lock(state_->mutex);
    key = state_->nextKey++;
    state_->queries.emplace(
        key, Query{collection,
                   std::make_shared<platform::DocumentDatabase::SnapshotCallback>(std::move(callback)),
                   alive,
                   {},
                   dispatcher_.Begin(platform::WorkCost::NetworkBytesLater())});
  }
  if (wake_) {
    wake_();
  }
  return std::make_unique<RegisteredQuery>(state_, key, std::move(alive));
}

bool ListenerRegistry::Empty() const {
  std::lock_guard lock(state_->mutex);
  return state_->queries.empty();
}

std::vector<std::string> ListenerRegistry::Collections() const {
  std::vector<std::string> names;
  std::lock_guard lock(state_->mutex);
  for (const auto& [key, query] : state_->queries) {
    if (std::find(names.begin(), names.end(), query.collection) == names.end()) {
      names.push_back(query.collection);
    }
  }
  return names;
}

std::vector<std::string> ListenerRegistry::UnstartedCollections() const {
  std::vector<std::string> names;
  std::lock_guard lock(state_->mutex);
  for (const auto& [key, query] : state_->queries) {
    if (!query.last && std::find(names.begin(), names.end(), query.collection) == names.end()) {
      names.push_back(query.collection);
    }
  }
  return names;
}

void ListenerRegistry::Publish(const std::string& collection, const CollectionRead& read, bool force) {
  Publish(
      collection, [&read] { return read; }, force);
}

CollectionRead ListenerRegistry::Publish(const std::string& collection,
                                         const std::function<CollectionRead()>& readCollection, bool force) {
  std::lock_guard lock(state_->mutex);
  CollectionRead read = readCollection();
  std::shared_ptr<const platform::QuerySnapshot> snapshot;
  for (auto& [key, query] : state_->queries) {
    if (query.collection != collection || (!force && query.last && *query.last == read)) {
      continue;
    }
    if (!snapshot) {
      snapshot = ToSnapshot(collection, read, state_->parsed[collection]);
    }
    query.last = read;
    state_->Deliver(dispatcher_, query, snapshot, BytesOf(read));
  }
  return read;
}

void ListenerRegistry::PublishError(const std::string& message) {
  std::lock_guard lock(state_->mutex);
  auto snapshot = std::make_shared<const platform::QuerySnapshot>(platform::QuerySnapshot{{}, message});
  for (auto& [key, query] : state_->queries) {
    if (query.last && !query.last->error.empty()) {
      continue; // already told about this outage
    }
    query.last = CollectionRead{{}, message};
    state_->Deliver(dispatcher_, query, snapshot, 0);
  }
}

void ListenerRegistry::HoldLocalWrite(const std::string& collection,
                                      std::shared_ptr<platform::PendingWork> notice) {
  std::lock_guard lock(state_->mutex);
  state_->held[collection] = State::Held{std::move(notice), {}};
}

void ListenerRegistry::ReleaseLocalWrite(const std::string& collection, const CollectionRead* after) {
  std::lock_guard lock(state_->mutex);
  if (after) {
    std::shared_ptr<const platform::QuerySnapshot> snapshot;
    for (auto& [key, query] : state_->queries) {
      if (query.collection != collection || (query.last && *query.last == *after)) {
        continue;
      }
      if (!snapshot) {
        snapshot = ToSnapshot(collection, *after, state_->parsed[collection]);
      }
      query.last = *after;
      state_->Deliver(dispatcher_, query, snapshot, BytesOf(*after));
    }
  }
  auto hold = state_->held.find(collection);
  if (hold == state_->held.end()) {
    return;
  }
  State::Held released = std::move(hold->second);
  state_->held.erase(hold);
  released.notice->SetBytes(after ? BytesOf(*after) : 0);
  released.notice->Complete([snapshots = std::move(released.snapshots)] {
    for (const auto& snapshot : snapshots) {
      snapshot();
    }
  });
}

bool ListenerRegistry::Watches(const std::string& collection) const {
  std::lock_guard lock(state_->mutex);
  for (const auto& [key, query] : state_->queries) {
    if (query.collection == collection) {
      return true;
    }
  }
  return false;
}

} // namespace velmora::cloud
