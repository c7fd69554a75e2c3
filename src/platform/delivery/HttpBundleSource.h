#pragma once

#include "platform/delivery/BundleSource.h"

#include <string>

namespace velmora::delivery {

// Bundles on an HTTP(S) server, fetched with libcurl. One easy handle is kept for the source's life so
// the files of one bundle share a connection.
class HttpBundleSource final : public BundleSource {
public:
  explicit HttpBundleSource(std::string baseAddress);
  ~HttpBundleSource() override;
  HttpBundleSource(const HttpBundleSource&) = delete;
  HttpBundleSource& operator=(const HttpBundleSource&) = delete;

  platform::ContentResult<std::uint64_t> Fetch(const std::string& relativePath, FetchSink& sink) override;

private:
  std::string UrlFor(const std::string& relativePath) const;

  std::string base_;
  void* curl_ = nullptr; // CURL*, kept out of the header
};

} // namespace velmora::delivery
