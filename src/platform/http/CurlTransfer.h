#pragma once

#include "platform/HttpClient.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace velmora::http {

// One exchange as a libcurl easy handle: built from a request, it collects the response (or streams its
// body to the request's sink) on the thread that drives it, and turns libcurl's outcome into a result.
// Every exchange of this layer is set up here. Not thread-safe; whoever drives it owns it.
class CurlTransfer {
public:
  explicit CurlTransfer(platform::HttpRequest request);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Sets the handle up. A request that must not go on the wire (bad scheme, header injection) gives the
  // refusal as a result instead.
  std::optional<platform::HttpResult> Prepare();

  // The easy handle (a CURL*), owned by this transfer.
  void* Handle() const { return handle_; }
  const std::stop_token& StopToken() const { return request_.stopToken; }
  // For a driver without a stop callback of its own: the transfer then ends itself (Cancelled) at the
  // first progress call after a stop request. The multi worker does not use it, because its stop callback
  // hands the Cancelled outcome out inside request_stop(), which callers rely on.
  void EndOnStopRequest() { endOnStopRequest_ = true; }

  // The outcome once libcurl reported the transfer done with this code (a CURLcode).
  platform::HttpResult Finish(int curlCode);

private:
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static int OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t);
  bool StreamsBody() const; // the body goes to the sink: there is one and the response is a 2xx

  platform::HttpRequest request_;
  void* handle_ = nullptr;
  void* headerList_ = nullptr; // curl_slist*
  platform::HttpResponse response_;
  bool tooLarge_ = false;
  bool stoppedBySink_ = false;
  bool endOnStopRequest_ = false;
  std::uint64_t streamed_ = 0;          // bytes handed to the sink
  std::array<char, 256> errorBuffer_{}; // CURL_ERROR_SIZE
};

} // namespace velmora::http
