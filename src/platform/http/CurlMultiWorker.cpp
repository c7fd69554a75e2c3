#include "platform/http/CurlMultiWorker.h"

#include "platform/http/CurlGlobal.h"
#include "platform/http/CurlTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

namespace velmora::http {

namespace {

using platform::HttpResult;
using platform::HttpTransportStatus;

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

HttpResult Cancelled(const char* why) { return HttpResult::Failure(HttpTransportStatus::Cancelled, why); }

} // namespace

struct CurlMultiWorker::Entry {
  std::uint64_t id = 0;
  std::unique_ptr<CurlTransfer> transfer;
  Finish finish;          // emptied once the outcome has been handed out
  bool cancelled = false; // still on the multi handle, the worker takes it off
  std::optional<std::stop_callback<CancelOnStop>> stopCallback;
};

CurlMultiWorker::CurlMultiWorker(CurlHttpClientOptions options) : options_(options) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  thread_ = std::thread([this] { Run(); });
}

CurlMultiWorker::~CurlMultiWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  thread_.join();
  curl_multi_cleanup(Multi(multi_));
}

void CurlMultiWorker::Submit(platform::HttpRequest request, Finish finish) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->transfer = std::make_unique<CurlTransfer>(std::move(request));
  if (auto refused = entry->transfer->Prepare()) {
    finish(std::move(*refused));
    return;
  }
  entry->finish = std::move(finish);
  // A stop requested before this point runs the callback right here, finds nothing to cancel, and is
  // caught by the check under the lock below.
  entry->stopCallback.emplace(entry->transfer->StopToken(), CancelOnStop{this, entry->id});

  std::optional<HttpResult> refusal;
  {
    std::lock_guard lock(mutex_);
    if (multi_ == nullptr) {
      refusal = HttpResult::Failure(HttpTransportStatus::Failed, "HTTP client unavailable");
    } else if (stopping_) {
      refusal = Cancelled("HTTP client shut down");
    } else if (entry->transfer->StopToken().stop_requested()) {
      refusal = Cancelled("request cancelled");
    } else if (queued_.size() >= options_.maxQueued) {
      refusal = HttpResult::Failure(HttpTransportStatus::Failed, "too many HTTP requests waiting");
    } else {
      queued_.push_back(std::move(entry));
    }
  }
  if (refusal) {
    auto refusedFinish = std::move(entry->finish);
    entry.reset();
    refusedFinish(std::move(*refusal));
    return;
  }
  Wake();
}

void CurlMultiWorker::Cancel(std::uint64_t id) {
  Finish finish;
  {
    std::lock_guard lock(mutex_);
    const auto sameId = [id](const std::unique_ptr<Entry>& entry) { return entry->id == id; };
    if (auto it = std::find_if(queued_.begin(), queued_.end(), sameId); it != queued_.end()) {
      finish = std::move((*it)->finish);
      // Not destroyed here: this runs inside the entry's own stop callback.
      retired_.push_back(std::move(*it));
      queued_.erase(it);
    } else if (auto active = std::find_if(active_.begin(), active_.end(), sameId); active != active_.end()) {
      // Its outcome waits until the worker has taken it off the multi handle: until then curl may still
      // write into the request's body sink, which the caller may free once it has the outcome.
      (*active)->cancelled = true;
    }
  }
  Wake();
  if (finish) {
    finish(Cancelled("request cancelled"));
  }
}

void CurlMultiWorker::Wake() {
  if (multi_ != nullptr) {
    curl_multi_wakeup(Multi(multi_));
  }
}

void CurlMultiWorker::RetireCancelledLocked() {
  for (auto it = active_.begin(); it != active_.end();) {
    if ((*it)->cancelled) {
      curl_multi_remove_handle(Multi(multi_), (*it)->transfer->Handle());
      retired_.push_back(std::move(*it));
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
}

void CurlMultiWorker::StartQueuedLocked() {
  while (!queued_.empty() && active_.size() < std::max<std::size_t>(1, options_.maxConcurrent)) {
    auto entry = std::move(queued_.front());
    queued_.pop_front();
    curl_multi_add_handle(Multi(multi_), entry->transfer->Handle());
    active_.push_back(std::move(entry));
  }
}

std::size_t CurlMultiWorker::CompleteDone() {
  std::size_t completed = 0;
  int remaining = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &remaining)) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    curl_multi_remove_handle(Multi(multi_), easy);

    std::unique_ptr<Entry> entry;
    {
      std::lock_guard lock(mutex_);
      const auto it = std::find_if(active_.begin(), active_.end(), [easy](const auto& candidate) {
        return candidate->transfer->Handle() == easy;
      });
      if (it == active_.end()) {
        continue;
      }
      entry = std::move(*it);
      active_.erase(it);
    }
    if (auto finish = std::move(entry->finish)) {
      finish(entry->cancelled ? Cancelled("request cancelled")
                              : entry->transfer->Finish(static_cast<int>(code)));
    }
    ++completed;
  }
  return completed;
}

void CurlMultiWorker::Run() {
  if (multi_ == nullptr) {
    return;
  }
  for (;;) {
    std::vector<std::unique_ptr<Entry>> retired;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) {
        break;
      }
      RetireCancelledLocked();
      StartQueuedLocked();
      retired.swap(retired_);
    }
    // Off the multi handle now, so no callback of curl's can reach their sinks any more.
    for (auto& entry : retired) {
      if (auto finish = std::move(entry->finish)) {
        finish(Cancelled("request cancelled"));
      }
    }
    retired.clear(); // stop callbacks unregister here, outside the lock they may be waiting for

    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    if (CompleteDone() > 0) {
      continue; // a slot came free: start what waits before sleeping
    }
    curl_multi_poll(Multi(multi_), nullptr, 0, 1000, nullptr);
  }
  CancelEverything();
}

void CurlMultiWorker::CancelEverything() {
  std::vector<std::unique_ptr<Entry>> left;
  {
    std::lock_guard lock(mutex_);
    for (auto& entry : active_) {
      curl_multi_remove_handle(Multi(multi_), entry->transfer->Handle());
      left.push_back(std::move(entry));
    }
    for (auto& entry : queued_) {
      left.push_back(std::move(entry));
    }
    for (auto& entry : retired_) {
      left.push_back(std::move(entry));
    }
    active_.clear();
    queued_.clear();
    retired_.clear();
  }
  for (auto& entry : left) {
    if (auto finish = std::move(entry->finish)) {
      finish(Cancelled("HTTP client shut down"));
    }
  }
  left.clear();
}

} // namespace velmora::http
