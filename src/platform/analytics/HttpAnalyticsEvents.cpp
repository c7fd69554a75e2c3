#include "platform/analytics/HttpAnalyticsEvents.h"

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/analytics/AnalyticsRecord.h"

#include <algorithm>

namespace velmora::analytics {

HttpAnalyticsEvents::HttpAnalyticsEvents(platform::HttpClient& http, HttpAnalyticsOptions options,
                                         const platform::Network* network, platform::Log* log)
    : http_(http), options_(std::move(options)), network_(network), log_(log), queue_(options_.queueFile) {
  options_.batchSize = std::max<std::size_t>(1, options_.batchSize);
  options_.maxBatch = std::max(options_.maxBatch, options_.batchSize);
  std::string error;
  // Events left by an earlier launch are overdue: they go out as soon as the collector can be reached.
  const Clock::time_point overdue = Clock::now() - options_.flushInterval;
  for (auto& line : queue_.Load(error))
    pending_.push_back({std::move(line), overdue});
  if (!error.empty())
    Note(error);
  worker_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

HttpAnalyticsEvents::~HttpAnalyticsEvents() {
  worker_.request_stop();
  wake_.notify_all();
  if (worker_.joinable())
    worker_.join();
}

void HttpAnalyticsEvents::LogEvent(std::string_view name, std::chrono::system_clock::time_point utc) {
  const std::string line = ToJsonLine(MakeRecord(name, utc));
  std::string error;
  {
    std::lock_guard lock(mutex_);
    // On disk first: an event the file does not hold could be lost by a crash before it is sent.
    if (!queue_.Append(line, error)) {
      lastError_.clear(); // always worth a line: this event lives in memory only
    }
    pending_.push_back({line, Clock::now()});
  }
  if (!error.empty())
    Note("Analytics event kept in memory only: " + error);
  wake_.notify_all();
}

void HttpAnalyticsEvents::Flush() {
  {
    std::lock_guard lock(mutex_);
    flushRequested_ = true;
  }
  wake_.notify_all();
}

std::size_t HttpAnalyticsEvents::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

bool HttpAnalyticsEvents::DueLocked(Clock::time_point now) const {
  if (pending_.empty() || now < notBefore_)
    return false;
  return flushRequested_ || pending_.size() >= options_.batchSize ||
         now - pending_.front().since >= options_.flushInterval;
}

void HttpAnalyticsEvents::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    {
      std::unique_lock lock(mutex_);
      // Wakes on every new event and flush request; otherwise when the oldest event or the retry is due.
      while (!stop.stop_requested() && !DueLocked(Clock::now())) {
        Clock::time_point due = Clock::now() + std::chrono::hours(1);
        if (!pending_.empty()) {
          const bool full = flushRequested_ || pending_.size() >= options_.batchSize;
          due = std::max(notBefore_, full ? Clock::now() : pending_.front().since + options_.flushInterval);
        }
        wake_.wait_until(lock, stop, due, [this] { return DueLocked(Clock::now()); });
      }
      if (stop.stop_requested())
        break;
    }
    SendBatch(options_.requestTimeout);
  }

  // Last attempt, bounded as a whole: what does not make it stays in the queue file for the next launch.
  const Clock::time_point deadline = Clock::now() + options_.shutdownTimeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left <= std::chrono::milliseconds(0) || Pending() == 0)
      break;
    if (!SendBatch(std::min(left, options_.requestTimeout)))
      break;
  }
}

bool HttpAnalyticsEvents::SendBatch(std::chrono::milliseconds timeout) {
  std::deque<std::string> batch;
  {
    std::lock_guard lock(mutex_);
    flushRequested_ = false;
    const std::size_t count = std::min(pending_.size(), options_.maxBatch);
    for (std::size_t i = 0; i < count; ++i)
      batch.push_back(pending_[i].line);
  }
  if (batch.empty())
    return true;

  const Outcome outcome = Post(batch, timeout);
  std::lock_guard lock(mutex_);
  if (outcome == Outcome::Retry) {
    notBefore_ = Clock::now() + options_.retryDelay;
    return false;
  }
  // Only this worker removes events, so the batch is still the front of the queue.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(batch.size()));
  notBefore_ = {};
  std::string error;
  if (!queue_.Replace(LinesLocked(), error)) {
    // The sent events may go out once more at the next launch; that is better than losing any.
    lastError_.clear();
    if (log_)
      log_->Error("Analytics queue file not updated: " + error);
  }
  return true;
}

std::deque<std::string> HttpAnalyticsEvents::LinesLocked() const {
  std::deque<std::string> lines;
  for (const auto& waiting : pending_)
    lines.push_back(waiting.line);
  return lines;
}

HttpAnalyticsEvents::Outcome HttpAnalyticsEvents::Post(const std::deque<std::string>& batch,
                                                       std::chrono::milliseconds timeout) {
  if (network_ && !network_->IsReachable())
    return Outcome::Retry;

  std::string body = "{\"events\":[";
  for (std::size_t i = 0; i < batch.size(); ++i)
    body += (i ? "," : "") + batch[i];
  body += "]}";

  platform::HttpRequest request;
  request.method = platform::HttpMethod::Post;
  request.url = options_.url;
  request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
  request.body = std::move(body);
  request.timeout = timeout;
  const platform::HttpResult result = http_.SendBlocking(std::move(request));

  if (result.IsSuccess())
    return Outcome::Accepted;
  if (!result.HasResponse()) {
    Note("Analytics collector not reached (" + std::string(platform::ToString(result.transport)) +
         "); events kept for later");
    return Outcome::Retry;
  }
  const int status = result.response.status;
  if (status >= 400 && status < 500 && status != 408 && status != 429) {
    if (log_)
      log_->Error("Analytics collector refused " + std::to_string(batch.size()) + " events with status " +
                  std::to_string(status) + "; they are dropped");
    return Outcome::Refused;
  }
  Note("Analytics collector answered " + std::to_string(status) + "; events kept for later");
  return Outcome::Retry;
}

void HttpAnalyticsEvents::Note(const std::string& error) {
  {
    std::lock_guard lock(mutex_);
    if (error == lastError_)
      return;
    lastError_ = error;
  }
  if (log_)
    log_->Info(error);
}

} // namespace velmora::analytics
