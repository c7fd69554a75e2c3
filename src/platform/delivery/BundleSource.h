#pragma once

#include "platform/ContentDelivery.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace velmora::delivery {

// Receives a fetched file as it arrives. Returning false from either call stops the fetch; the sink
// then knows why (a write error, a cancel, too much data).
class FetchSink {
public:
  virtual ~FetchSink() = default;
  virtual bool Write(const char* data, std::size_t size) = 0;
  // Bytes of this file received so far; also called while a transfer stalls, so a cancel is seen.
  virtual bool Progress(std::uint64_t received) = 0;
};

// Where bundles come from. One source serves one transfer at a time (it may keep a connection open
// between the files of a bundle).
class BundleSource {
public:
  virtual ~BundleSource() = default;
  // Streams <base>/<relativePath> into the sink; the value is the number of bytes received.
  // `relativePath` has already been checked to be a safe path.
  virtual platform::ContentResult<std::uint64_t> Fetch(const std::string& relativePath, FetchSink& sink) = 0;
};

// A source for "file://" or "http(s)://" base addresses; failure for anything else.
platform::ContentResult<std::shared_ptr<BundleSource>>
MakeBundleSource(const std::string& baseAddress, std::chrono::milliseconds stallTimeout);

} // namespace velmora::delivery
