#pragma once

#include "platform/HttpClient.h"

#include <cstddef>
#include <memory>

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::http {

class CurlMultiWorker;

struct CurlHttpClientOptions {
  std::size_t maxConcurrent = 8; // exchanges on the wire at once; later ones wait their turn
  std::size_t maxQueued = 256;   // waiting exchanges beyond this are refused (result Failed)
};

// The HTTP client on libcurl: one worker thread drives every exchange through a curl multi handle.
// Destruction cancels whatever is still queued or running (each gets its Cancelled completion) and
// joins the worker; it does not wait for the network. The dispatcher must outlive the client.
class CurlHttpClient final : public platform::HttpClient {
public:
  explicit CurlHttpClient(platform::MainThreadDispatcher& dispatcher, CurlHttpClientOptions options = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;
  CurlHttpClient(CurlHttpClient&&) = delete;
  CurlHttpClient& operator=(CurlHttpClient&&) = delete;

  void Send(platform::HttpRequest request, Completion completion) override;
  platform::HttpResult SendBlocking(platform::HttpRequest request) override;

private:
  std::unique_ptr<CurlMultiWorker> worker_;
  platform::MainThreadDispatcher& dispatcher_;
};

} // namespace velmora::http
