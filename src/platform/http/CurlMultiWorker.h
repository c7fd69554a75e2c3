#pragma once

#include "platform/HttpClient.h"
#include "platform/http/CurlHttpClient.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora::http {

// The thread behind CurlHttpClient: a bounded queue of exchanges, at most maxConcurrent of them on one
// curl multi handle. Every submitted exchange ends in exactly one call of its finish function: on the
// thread that cancels it while it is still queued, otherwise on the worker thread once curl has let go of
// it. Destruction cancels what is left and joins.
class CurlMultiWorker {
public:
  using Finish = std::function<void(platform::HttpResult)>;

  explicit CurlMultiWorker(CurlHttpClientOptions options);
  ~CurlMultiWorker();
  CurlMultiWorker(const CurlMultiWorker&) = delete;
  CurlMultiWorker& operator=(const CurlMultiWorker&) = delete;

  void Submit(platform::HttpRequest request, Finish finish);
  bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
  struct Entry;
  struct CancelOnStop {
    CurlMultiWorker* worker;
    std::uint64_t id;
    void operator()() const { worker->Cancel(id); }
  };

  void Run();
  void Cancel(std::uint64_t id);
  void Wake();
  // Moves finished or cancelled entries of the active set off the multi handle; caller holds the lock.
  void RetireCancelledLocked();
  void StartQueuedLocked();
  std::size_t CompleteDone(); // hands out finished exchanges; returns how many
  void CancelEverything();

  const CurlHttpClientOptions options_;
  std::atomic<std::uint64_t> nextId_{1};
  std::mutex mutex_;
  bool stopping_ = false;
  std::deque<std::unique_ptr<Entry>> queued_;
  std::vector<std::unique_ptr<Entry>> active_;
  std::vector<std::unique_ptr<Entry>> retired_; // destroyed by the worker, outside the lock
  void* multi_ = nullptr;                       // CURLM*
  std::thread thread_;
};

} // namespace velmora::http
