#include "platform/cloud/QueuedDocumentDatabase.h"

#include "platform/MainThreadDispatcher.h"
#include "platform/cloud/DocumentNames.h"
#include "platform/cloud/RefusedQuery.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace velmora::cloud {

namespace {

// Serialises a value; invalid UTF-8 in a string is refused here rather than stored.
std::string ToJsonText(const nlohmann::json& value, std::string& error) {
  try {
    return value.dump();
  } catch (const std::exception& e) {
    error = std::string("value cannot be stored: ") + e.what();
    return {};
  }
}

std::string CheckNames(const std::string& collection, const std::string* id) {
  auto error = CheckDocumentName("collection name", collection);
  if (error.empty() && id) {
    error = CheckDocumentName("document id", *id);
  }
  return error;
}

std::string CheckObject(const nlohmann::json& document) {
  return document.is_object() ? std::string() : std::string("a document must be a JSON object");
}

} // namespace

QueuedDocumentDatabase::QueuedDocumentDatabase(platform::MainThreadDispatcher& dispatcher,
                                               std::unique_ptr<DocumentStore> store,
                                               std::unique_ptr<ChangeFeed> feed, platform::Random* random)
    : dispatcher_(dispatcher), random_(random), store_(std::move(store)), feed_(std::move(feed)) {}

QueuedDocumentDatabase::~QueuedDocumentDatabase() = default;

template <class Result>
void QueuedDocumentDatabase::Complete(platform::PendingWork& work, std::function<void(Result)> done,
                                      Result result) {
  if (done) {
    work.Complete(
        [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
  }
}

std::unique_ptr<platform::Subscription> QueuedDocumentDatabase::Listen(const std::string& collection,
                                                                       SnapshotCallback onSnapshot) {
  if (auto error = CheckNames(collection, nullptr); !error.empty()) {
    return RefusedQuery(dispatcher_, std::move(onSnapshot), std::move(error));
  }
  return feed_->Subscribe(collection, std::move(onSnapshot));
}

void QueuedDocumentDatabase::Get(const std::string& collection, const std::string& id,
                                 std::function<void(platform::GetResult)> done) {
  if (auto error = CheckNames(collection, &id); !error.empty()) {
    Complete(*dispatcher_.Begin(platform::WorkCost::Local()), std::move(done),
             platform::GetResult{std::nullopt, error});
    return;
  }
  // A read costs the document it brings back.
  auto work = dispatcher_.Begin(platform::WorkCost::NetworkBytesLater());
  queue_.Post([this, work, collection, id, done = std::move(done)]() mutable {
    auto stored = store_->Get(collection, id);
    work->SetBytes(stored.json ? stored.json->size() : 0);
    platform::GetResult result{std::nullopt, stored.error};
    if (stored.json) {
      auto data = nlohmann::json::parse(*stored.json, nullptr, false);
      if (data.is_object()) {
        result.document.emplace(id, std::make_shared<const nlohmann::json>(std::move(data)));
      } else {
        result.error = "document " + collection + "/" + id + " does not hold a JSON object";
      }
    }
    Complete(*work, std::move(done), std::move(result));
  });
}

std::string QueuedDocumentDatabase::Add(const std::string& collection, const nlohmann::json& document,
                                        std::function<void(platform::AddResult)> done) {
  auto id = random_ ? GenerateDocumentId(*random_) : GenerateDocumentId();
  auto error = CheckNames(collection, nullptr);
  if (error.empty()) {
    error = CheckObject(document);
  }
  auto json = error.empty() ? ToJsonText(document, error) : std::string();
  Write(
      collection, error, json.size(),
      [this, collection, id, json] { return store_->Set(collection, id, json); },
      [id, done = std::move(done)](platform::PendingWork& work, std::string writeError) mutable {
        Complete(work, std::move(done), platform::AddResult{id, std::move(writeError)});
      });
  return id;
}

void QueuedDocumentDatabase::Set(const std::string& collection, const std::string& id,
                                 const nlohmann::json& document,
                                 std::function<void(platform::WriteResult)> done) {
  auto error = CheckNames(collection, &id);
  if (error.empty()) {
    error = CheckObject(document);
  }
  auto json = error.empty() ? ToJsonText(document, error) : std::string();
  Write(
      collection, error, json.size(),
      [this, collection, id, json] { return store_->Set(collection, id, json); },
      [done = std::move(done)](platform::PendingWork& work, std::string writeError) mutable {
        Complete(work, std::move(done), platform::WriteResult{std::move(writeError)});
      });
}

void QueuedDocumentDatabase::Update(const std::string& collection, const std::string& id,
                                    const std::string& field, const nlohmann::json& value,
                                    std::function<void(platform::WriteResult)> done) {
  auto error = CheckNames(collection, &id);
  if (error.empty()) {
    error = CheckFieldName(field);
  }
  auto json = error.empty() ? ToJsonText(value, error) : std::string();
  Write(
      collection, error, json.size(),
      [this, collection, id, field, json] { return store_->Update(collection, id, field, json); },
      [done = std::move(done)](platform::PendingWork& work, std::string writeError) mutable {
        Complete(work, std::move(done), platform::WriteResult{std::move(writeError)});
      });
}

void QueuedDocumentDatabase::Write(const std::string& collection, std::string error, std::uint64_t bytes,
                                   std::function<std::string()> write,
                                   std::function<void(platform::PendingWork&, std::string)> report) {
  if (!error.empty()) {
    report(*dispatcher_.Begin(platform::WorkCost::Local()), std::move(error));
    return;
  }
  // The write costs its bytes; the live queries hear of it with a notice of their own, costing what
  // they are sent.
  auto work = dispatcher_.Begin(platform::WorkCost::Network(bytes));
  auto notice = dispatcher_.Begin(platform::WorkCost::NetworkBytesLater());
  queue_.Post([this, collection, work, notice, write = std::move(write), report = std::move(report)] {
    ListenerRegistry& listeners = feed_->Listeners();
    listeners.HoldLocalWrite(collection, notice);
    auto writeError = write();
    std::optional<CollectionRead> after;
    if (writeError.empty()) {
      feed_->OnLocalWrite(collection);
      if (listeners.Watches(collection)) {
        after = store_->ReadCollection(collection);
      }
    }
    listeners.ReleaseLocalWrite(collection, after ? &*after : nullptr);
    report(*work, std::move(writeError));
  });
}

} // namespace velmora::cloud
