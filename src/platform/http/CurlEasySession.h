#pragma once

#include "platform/HttpClient.h"

namespace velmora::http {

// Exchanges run one after another on the calling thread, for code that already runs on a worker thread
// of its own (the bundle source, the file store). The session keeps one connection cache between them,
// so the files of one bundle share a connection. Same requests and results as CurlHttpClient, streamed
// bodies and stop tokens included. Not thread-safe: one caller at a time.
class CurlEasySession {
public:
  CurlEasySession();
  ~CurlEasySession();
  CurlEasySession(const CurlEasySession&) = delete;
  CurlEasySession& operator=(const CurlEasySession&) = delete;

  // Blocks until the exchange ends: done, failed, timed out, stopped by the sink or by the stop token.
  platform::HttpResult Send(platform::HttpRequest request);

private:
  void* share_ = nullptr; // CURLSH*, the connection and name caches
};

} // namespace velmora::http
