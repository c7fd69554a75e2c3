/*
 * Hands requests to a worker thread and brings each result back in one of two ways: through
 * dispatcher work that runs the caller's completion, or through a future the caller blocks on.
 */
#include "platform/http/CurlHttpClient.h"

#include "platform/MainThreadDispatcher.h"
#include "platform/http/CurlMultiWorker.h"

#include <future>
#include <utility>

namespace velmora::http {

CurlHttpClient::CurlHttpClient(platform::MainThreadDispatcher& dispatcher, CurlHttpClientOptions options)
    : worker_(std::make_unique<CurlMultiWorker>(options)), dispatcher_(dispatcher) {}

// The worker goes first: its shutdown posts the Cancelled completions through the dispatcher.
CurlHttpClient::~CurlHttpClient() { worker_.reset(); }

void CurlHttpClient::Send(platform::HttpRequest request, Completion completion) {
  // The exchange costs what it sends and what comes back, known once the answer is in.
  const std::uint64_t sent = request.body.size();
  // Begun before Submit, because a refused request calls the callback while Submit is still
  // running.
  auto work = dispatcher_.Begin(platform::WorkCost::NetworkBytesLater());
  worker_->Submit(std::move(request),
                  [work, sent, completion = std::move(completion)](platform::HttpResult result) mutable {
                    // Sized before the result is moved into the completion below: 200 bytes sent
                    // and 1000 received count as 1200.
                    work->SetBytes(sent + result.response.body.size());
                    work->Complete([completion = std::move(completion), result = std::move(result)] {
                      if (completion) {
                        completion(result);
                      }
                    });
                  });
}

platform::HttpResult CurlHttpClient::SendBlocking(platform::HttpRequest request) {
  // The worker is the thread that fulfils the promise, so waiting for it there would never end.
  if (worker_->IsWorkerThread()) {
    return platform::HttpResult::Failure(platform::HttpTransportStatus::Failed,
                                         "blocking request from the HTTP worker thread refused");
  }
  // Shared because std::function needs a copyable callable and a promise can only be moved.
  auto promise = std::make_shared<std::promise<platform::HttpResult>>();
  auto outcome = promise->get_future();
  worker_->Submit(std::move(request),
                  [promise](platform::HttpResult result) { promise->set_value(std::move(result)); });
  return outcome.get();
}

} // namespace velmora::http
