/*
 * Ends each operation with the stored error_ and never opens a database: Listen() goes through
 * RefusedQuery(), the other four through Fail(). The arguments naming collections, documents and
 * values are ignored, so a badly named request gets the same answer as a valid one.
 */
#include "platform/cloud/UnavailableDocumentDatabase.h"

#include "platform/MainThreadDispatcher.h"
#include "platform/cloud/DocumentNames.h"
#include "platform/cloud/RefusedQuery.h"

#include <utility>

namespace velmora::cloud {

UnavailableDocumentDatabase::UnavailableDocumentDatabase(platform::MainThreadDispatcher& dispatcher,
                                                         std::string error)
    : dispatcher_(dispatcher), error_(std::move(error)) {}

// The posted task owns the callback and the result, so it does not depend on this object still
// existing. An empty callback is skipped, because calling an empty std::function throws.
template <class Callback, class Result> void UnavailableDocumentDatabase::Fail(Callback done, Result result) {
  if (done) {
    dispatcher_.Post([done = std::move(done), result = std::move(result)] { done(result); });
  }
}

std::unique_ptr<platform::Subscription> UnavailableDocumentDatabase::Listen(const std::string&,
                                                                            SnapshotCallback onSnapshot) {
  return RefusedQuery(dispatcher_, std::move(onSnapshot), error_);
}

void UnavailableDocumentDatabase::Get(const std::string&, const std::string&,
                                      std::function<void(platform::GetResult)> done) {
  Fail(std::move(done), platform::GetResult{std::nullopt, error_});
}

std::string UnavailableDocumentDatabase::Add(const std::string&, const nlohmann::json&,
                                             std::function<void(platform::AddResult)> done) {
  // The caller still gets an id although nothing is stored; the returned one and the one in the
  // result are the same.
  auto id = GenerateDocumentId();
  Fail(std::move(done), platform::AddResult{id, error_});
  return id;
}

void UnavailableDocumentDatabase::Set(const std::string&, const std::string&, const nlohmann::json&,
                                      std::function<void(platform::WriteResult)> done) {
  Fail(std::move(done), platform::WriteResult{error_});
}

void UnavailableDocumentDatabase::Update(const std::string&, const std::string&, const std::string&,
                                         const nlohmann::json&,
                                         std::function<void(platform::WriteResult)> done) {
  Fail(std::move(done), platform::WriteResult{error_});
}

} // namespace velmora::cloud
