/*
 * Builds an escaped URL below the base address, sends the request on the calling thread and lets
 * the body stream through an adapter into the bundle's sink. The outcome becomes either the byte
 * count or a message that tells an HTTP error, a stop and a transport failure apart.
 */
#include "platform/delivery/HttpBundleSource.h"

#include "platform/http/UrlText.h"

#include <chrono>
#include <utility>

namespace velmora::delivery {

namespace {

using namespace std::chrono_literals;

constexpr auto kConnectTimeout = 15s;

// The bundle's sink seen as a body sink; it counts what reached the sink for the result.
class SinkAdapter final : public platform::HttpBodySink {
public:
  explicit SinkAdapter(FetchSink& sink) : sink_(sink) {}

  bool Write(const char* data, std::size_t size) override {
    if (!sink_.Write(data, size)) {
      return false;
    }
    // Counted only after the sink took the chunk, so a refused one is not part of the result.
    received_ += size;
    return true;
  }
  bool Progress(std::uint64_t received) override { return sink_.Progress(received); }
  std::uint64_t Received() const { return received_; }

private:
  FetchSink& sink_;
  std::uint64_t received_ = 0;
};

} // namespace

HttpBundleSource::HttpBundleSource(std::string baseAddress, std::chrono::milliseconds stallTimeout)
    : base_(std::move(baseAddress)), stallTimeout_(stallTimeout) {
  while (!base_.empty() && base_.back() == '/') {
    base_.pop_back();
  }
}

platform::ContentResult<std::uint64_t> HttpBundleSource::Fetch(const std::string& relativePath,
                                                               FetchSink& sink) {
  using Result = platform::ContentResult<std::uint64_t>;
  const std::string url = base_ + "/" + http::EscapeUrlPath(relativePath);
  // New for each fetch, so the count starts at 0; it stays in scope until Send has returned, as
  // the request only points to it.
  SinkAdapter body(sink);

  platform::HttpRequest request;
  request.url = url;
  request.followRedirects = true;
  // No limit on the whole transfer; the connect and stall limits below end one that is stuck.
  request.timeout = 0ms;
  request.connectTimeout = kConnectTimeout;
  request.stallTimeout = stallTimeout_;
  request.maxResponseBytes = 64u * 1024u; // of an error page; the file itself streams to the sink
  request.bodySink = &body;

  const platform::HttpResult result = session_.Send(std::move(request));
  if (result.IsSuccess()) {
    return Result::Success(body.Received());
  }
  // An answer such as 404 is reported by its status; the transport status matters only when there
  // was no response.
  if (result.HasResponse()) {
    return Result::Failure("HTTP " + std::to_string(result.response.status) + " fetching " + url);
  }
  if (result.transport == platform::HttpTransportStatus::Cancelled) {
    return Result::Failure("Stopped while fetching " + url);
  }
  return Result::Failure("Transfer of " + url + " failed: " + result.errorMessage);
}

} // namespace velmora::delivery
