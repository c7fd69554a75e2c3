#pragma once

#include "platform/delivery/BundleSource.h"
#include "platform/http/CurlEasySession.h"

#include <string>

namespace velmora::delivery {

// Bundles on an HTTP(S) server, fetched through the HTTP layer on the calling (transfer) thread. One
// session is kept for the source's life so the files of one bundle share a connection.
class HttpBundleSource final : public BundleSource {
public:
  explicit HttpBundleSource(std::string baseAddress);

  platform::ContentResult<std::uint64_t> Fetch(const std::string& relativePath, FetchSink& sink) override;

private:
  std::string base_;
  http::CurlEasySession session_;
};

} // namespace velmora::delivery
