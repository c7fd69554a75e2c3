/*
 * Puts an asynchronous document interface on top of a blocking store. Public calls check their
 * arguments and begin the modelled work at once, then post a job to queue_; store_ is used from
 * those jobs only, and results travel back by completing the work. Given a file for pending
 * writes, a write that finds the back end unreachable is kept in pending_ and reported as made.
 * Later jobs send the kept writes before their own access, which preserves the order of writes.
 */
#include "platform/cloud/QueuedDocumentDatabase.h"

#include "platform/InputLimits.h"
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
                                               std::unique_ptr<ChangeFeed> feed, platform::Random* random,
                                               std::filesystem::path pendingWritesFile)
    : dispatcher_(dispatcher), random_(random), store_(std::move(store)), feed_(std::move(feed)) {
  // Without a file pending_ stays null, and a write to an unreachable back end is reported as
  // failed instead of being kept.
  if (pendingWritesFile.empty())
    return;
  pending_ = std::make_unique<PendingWrites>(std::move(pendingWritesFile));
  anyPending_ = !pending_->Empty();
  // Writes left by an earlier launch go out as soon as the back end takes them.
  if (anyPending_)
    queue_.Post([this] { WritePending(); });
}

QueuedDocumentDatabase::~QueuedDocumentDatabase() = default;

// The completion moves both callback and result out of itself, so it is good for a single run.
// With an empty callback nothing is completed here.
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
  // A bad name still yields a subscription, and the error takes the callback's route, so callers
  // need no separate failure path.
  if (auto error = CheckNames(collection, nullptr); !error.empty()) {
    return RefusedQuery(dispatcher_, std::move(onSnapshot), std::move(error));
  }
  if (!pending_)
    return feed_->Subscribe(collection, std::move(onSnapshot));
  // A snapshot after an error means the back end is back: the waiting writes go out now. The feed is
  // owned by this database, so its callbacks never outlive it.
  return feed_->Subscribe(collection,
                          [this, onSnapshot = std::move(onSnapshot)](const platform::QuerySnapshot& s) {
                            if (s.Ok() && anyPending_)
                              queue_.Post([this] {
                                // The store may still be answering with a remembered failure;
                                // clearing it makes WritePending try to connect at once. Several
                                // snapshots may post this job more than once, and the later ones
                                // find an empty queue and do nothing.
                                store_->RetryNow();
                                WritePending();
                              });
                            onSnapshot(s);
                          });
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
    if (pending_)
      WritePending(); // a read sees the writes made before it
    auto stored = store_->Get(collection, id);
    // The cost was left open when the work began, so the size must be set before Complete. A
    // missing document or an error costs 0 bytes.
    work->SetBytes(stored.json ? stored.json->size() : 0);
    // Three outcomes are told apart: a document, an error, or neither when nothing is stored under
    // the id. Text that parses to something else, such as [1], becomes an error.
    platform::GetResult result{std::nullopt, stored.error};
    if (stored.json) {
      std::string wrong;
      auto data = platform::ParseJsonInput(*stored.json, platform::limits::kEventDocument, wrong);
      if (data && data->is_object()) {
        result.document.emplace(id, std::make_shared<const nlohmann::json>(std::move(*data)));
      } else {
        result.error = "document " + collection + "/" + id +
                       (data ? " does not hold a JSON object" : " cannot be read: " + wrong);
      }
    }
    Complete(*work, std::move(done), std::move(result));
  });
}

std::string QueuedDocumentDatabase::Add(const std::string& collection, const nlohmann::json& document,
                                        std::function<void(platform::AddResult)> done) {
  // The id is made before the write runs and returned at once, even when the write is refused; the
  // callback's result carries the same id and the outcome. The id comes from the generator and is
  // not checked, hence the nullptr below.
  auto id = random_ ? GenerateDocumentId(*random_) : GenerateDocumentId();
  auto error = CheckNames(collection, nullptr);
  if (error.empty()) {
    error = CheckObject(document);
  }
  auto json = error.empty() ? ToJsonText(document, error) : std::string();
  Write(error, PendingWrite{collection, id, {}, json},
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
  // Serialising happens before the job is posted, so the job holds its own text and the caller may
  // change the document afterwards.
  auto json = error.empty() ? ToJsonText(document, error) : std::string();
  Write(error, PendingWrite{collection, id, {}, json},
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
  // Any JSON value is accepted for a field, unlike a whole document, which has to be an object.
  auto json = error.empty() ? ToJsonText(value, error) : std::string();
  Write(error, PendingWrite{collection, id, field, json},
        [done = std::move(done)](platform::PendingWork& work, std::string writeError) mutable {
          Complete(work, std::move(done), platform::WriteResult{std::move(writeError)});
        });
}

// Shared end of Add, Set and Update, which differ in the result type that report builds. An
// argument error skips the queue and the store but is still reported through a work item, so
// callers get it the same way as a real outcome.
void QueuedDocumentDatabase::Write(std::string error, PendingWrite write,
                                   std::function<void(platform::PendingWork&, std::string)> report) {
  if (!error.empty()) {
    report(*dispatcher_.Begin(platform::WorkCost::Local()), std::move(error));
    return;
  }
  // The write costs its bytes; the live queries hear of it with a notice of their own, costing what
  // they are sent.
  auto work = dispatcher_.Begin(platform::WorkCost::Network(write.json.size()));
  auto notice = dispatcher_.Begin(platform::WorkCost::NetworkBytesLater());
  queue_.Post([this, work, notice, write = std::move(write), report = std::move(report)] {
    ListenerRegistry& listeners = feed_->Listeners();
    // The hold has to precede the write: the feed's thread may hear of the change and publish it
    // before Apply returns, and that snapshot must wait for the notice.
    listeners.HoldLocalWrite(write.collection, notice);
    auto writeError = Apply(write);
    std::optional<CollectionRead> after;
    // A write kept for later has not reached the back end: its listeners hear of it once it does.
    if (writeError.empty() && !anyPending_ && listeners.Watches(write.collection)) {
      after = store_->ReadCollection(write.collection);
    }
    // Runs after a failed or postponed write as well, with null, because otherwise snapshots of
    // this collection would stay held.
    listeners.ReleaseLocalWrite(write.collection, after ? &*after : nullptr);
    report(*work, std::move(writeError));
  });
}

std::string QueuedDocumentDatabase::Run(const PendingWrite& write) {
  auto error = write.IsUpdate() ? store_->Update(write.collection, write.id, write.field, write.json)
                                : store_->Set(write.collection, write.id, write.json);
  // Told only after success, and from here, so that a kept write is announced when it is finally
  // sent and not when it was queued.
  if (error.empty())
    feed_->OnLocalWrite(write.collection);
  return error;
}

// A new write is tried only after the older ones are out. With A waiting and the back end still
// away, B is appended without an attempt, giving A, B, so B cannot be overwritten by A later.
std::string QueuedDocumentDatabase::Apply(const PendingWrite& write) {
  if (!pending_)
    return Run(write);
  if (WritePending()) {
    auto error = Run(write);
    // A refusal by a reachable back end goes to the caller and is not kept. Unreachable describes
    // the last store operation, so it is asked before any other.
    if (error.empty() || !store_->Unreachable())
      return error;
  }
  // Kept for later; the write counts as made unless even the local file cannot take it.
  auto saved = pending_->Push(write);
  // Set even if saving failed, because the write is in the queue in memory either way.
  anyPending_ = true;
  return saved.empty() ? std::string()
                       : "the back end is unreachable and the write could not be kept: " + saved;
}

// Sends the oldest write first and returns false, leaving the rest in place, as soon as the back
// end is unreachable. A write that a reachable back end refuses is removed like a sent one, so it
// does not block those behind it.
bool QueuedDocumentDatabase::WritePending() {
  while (!pending_->Empty()) {
    if (!Run(pending_->Front()).empty() && store_->Unreachable())
      return false;
    // Removed only after the attempt: if the process stops in between, the write is still in the
    // file and is sent again at the next launch.
    pending_->Pop();
  }
  anyPending_ = false;
  return true;
}

} // namespace velmora::cloud
