#pragma once

#include "platform/delivery/BundleSource.h"
#include "platform/http/CurlEasySession.h"

#include <chrono>
#include <string>

namespace velmora::delivery {

// Bundles on an HTTP(S) server, fetched through the HTTP layer on the calling (transfer) thread. One
// session is kept for the source's life so the files of one bundle share a connection.
class HttpBundleSource final : public BundleSource {
public:
  // A transfer that receives nothing for `stallTimeout` fails; a big bundle file has no overall limit.
  HttpBundleSource(std::string baseAddress, std::chrono::milliseconds stallTimeout);

  platform::ContentResult<std::uint64_t> Fetch(const std::string& relativePath, FetchSink& sink) override;

private:
  std::string base_;
  std::chrono::milliseconds stallTimeout_;
  http::CurlEasySession session_;
};

} // namespace velmora::delivery
