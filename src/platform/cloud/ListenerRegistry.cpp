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
};

// Parses what a back end read; a document that is not valid JSON makes the whole snapshot an error,
// since handing out a partial collection would look like deleted documents.
std::shared_ptr<const platform::QuerySnapshot> ToSnapshot(const std::string& collection,
                                                          const CollectionRead& read) {
  auto snapshot = std::make_shared<platform::QuerySnapshot>();
  if (!read.error.empty()) {
    snapshot->error = read.error;
    return snapshot;
  }
  snapshot->documents.reserve(read.documents.size());
  for (const auto& stored : read.documents) {
    std::string wrong;
    auto data = platform::ParseJsonInput(stored.json, platform::limits::kEventDocument, wrong);
    if (!data || !data->is_object()) {
      snapshot->documents.clear();
      snapshot->error = "document " + collection + "/" + stored.id +
                        (data ? " does not hold a JSON object" : " cannot be read: " + wrong);
      return snapshot;
    }
    snapshot->documents.emplace_back(stored.id, std::make_shared<const nlohmann::json>(std::move(*data)));
  }
  return snapshot;
}

} // namespace

struct ListenerRegistry::State {
  mutable std::mutex mutex;
  std::map<std::uint64_t, Query> queries;
  std::uint64_t nextKey = 1;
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
                   {}});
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
  std::shared_ptr<const platform::QuerySnapshot> snapshot;
  std::lock_guard lock(state_->mutex);
  for (auto& [key, query] : state_->queries) {
    if (query.collection != collection || (!force && query.last && *query.last == read)) {
      continue;
    }
    if (!snapshot) {
      snapshot = ToSnapshot(collection, read);
    }
    query.last = read;
    dispatcher_.Post([callback = query.callback, alive = query.alive, snapshot] {
      if (alive->load()) {
        (*callback)(*snapshot);
      }
    });
  }
}

void ListenerRegistry::PublishError(const std::string& message) {
  std::lock_guard lock(state_->mutex);
  auto snapshot = std::make_shared<const platform::QuerySnapshot>(platform::QuerySnapshot{{}, message});
  for (auto& [key, query] : state_->queries) {
    if (query.last && !query.last->error.empty()) {
      continue; // already told about this outage
    }
    query.last = CollectionRead{{}, message};
    dispatcher_.Post([callback = query.callback, alive = query.alive, snapshot] {
      if (alive->load()) {
        (*callback)(*snapshot);
      }
    });
  }
}

} // namespace velmora::cloud
