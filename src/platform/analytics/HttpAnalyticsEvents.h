#pragma once

#include "platform/AnalyticsEvents.h"
#include "platform/analytics/EventQueueFile.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace velmora::platform {
class HttpClient;
class Log;
class Network;
} // namespace velmora::platform

namespace velmora::analytics {

struct HttpAnalyticsOptions {
  std::string url;                 // the collector: POST {"events": [{"name", "time"}, ...]} as JSON
  std::filesystem::path queueFile; // events not yet accepted by the collector, kept across launches
  std::size_t batchSize = 20;      // a batch goes out as soon as this many events wait ...
  std::chrono::milliseconds flushInterval{10000}; // ... or when the oldest has waited this long
  std::size_t maxBatch = 200;                     // events in one request at most
  std::chrono::milliseconds retryDelay{5000};     // after a failed attempt or while offline
  std::chrono::milliseconds requestTimeout{5000};
  std::chrono::milliseconds shutdownTimeout{2000}; // for the last attempt when the service goes
};

// Sends events to an HTTP collector in batches. Every event is on disk before LogEvent returns; it
// leaves the queue only once the collector accepted its batch (a 2xx answer) or refused it for good (a
// 4xx answer other than 408 and 429, which would fail again the same way). Offline, or when the
// collector cannot be reached or answers with another error, the events wait and are retried; what is
// still unsent when the service goes (quit) is sent at the next launch.
//
// A worker thread does the sending, through HttpClient::SendBlocking. The client, the network and the
// log must outlive the service.
class HttpAnalyticsEvents final : public platform::AnalyticsEvents {
public:
  HttpAnalyticsEvents(platform::HttpClient& http, HttpAnalyticsOptions options,
                      const platform::Network* network = nullptr, platform::Log* log = nullptr);
  // Makes one last bounded attempt to send what waits, then stops the worker.
  ~HttpAnalyticsEvents() override;
  HttpAnalyticsEvents(const HttpAnalyticsEvents&) = delete;
  HttpAnalyticsEvents& operator=(const HttpAnalyticsEvents&) = delete;

  void LogEvent(std::string_view name, std::chrono::system_clock::time_point utc) override;

  // Asks the worker to send what waits now, without waiting for a full batch.
  void Flush();
  // Events not yet accepted.
  std::size_t Pending() const;

private:
  using Clock = std::chrono::steady_clock;
  enum class Outcome { Accepted, Refused, Retry };

  void Run(std::stop_token stop);
  bool DueLocked(Clock::time_point now) const;
  // Sends the oldest waiting events once; true when they left the queue.
  bool SendBatch(std::chrono::milliseconds timeout);
  Outcome Post(const std::deque<std::string>& batch, std::chrono::milliseconds timeout);
  void Note(const std::string& error);

  platform::HttpClient& http_;
  HttpAnalyticsOptions options_;
  const platform::Network* network_ = nullptr;
  platform::Log* log_ = nullptr;
  EventQueueFile queue_;

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  struct Waiting {
    std::string line;        // the event's JSON line
    Clock::time_point since; // when it began to wait
  };
  std::deque<std::string> LinesLocked() const;

  std::deque<Waiting> pending_;   // oldest first; mirrors the queue file
  Clock::time_point notBefore_{}; // no attempt before this (after a failure)
  bool flushRequested_ = false;
  std::string lastError_; // logged once per kind of failure, not once per retry
  std::jthread worker_;   // last: it starts when everything above is ready
};

} // namespace velmora::analytics
