#pragma once

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::platform {

enum class HttpMethod { Get, Post };

struct HttpHeader {
  std::string name;
  std::string value;
};

// Credentials of HTTP basic authentication. Never logged or echoed in error messages.
struct HttpBasicAuth {
  std::string user;
  std::string password;
};

// Takes a response body as it arrives, on the thread that runs the exchange, in place of the response's
// body string. Returning false from either call ends the exchange (result Cancelled).
class HttpBodySink {
public:
  virtual ~HttpBodySink() = default;
  virtual bool Write(const char* data, std::size_t size) = 0;
  // Body bytes handed to Write so far; also called while the transfer waits, so a stop is seen in a stall.
  virtual bool Progress(std::uint64_t received) = 0;
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url; // absolute http:// or https:// address; other schemes are refused
  std::vector<HttpHeader> headers;
  std::string body; // sent with Post
  std::optional<HttpBasicAuth> basicAuth;
  std::chrono::milliseconds timeout{30000};    // whole exchange, connecting included; zero: no limit
  std::chrono::milliseconds connectTimeout{0}; // zero: the whole exchange's timeout
  std::chrono::milliseconds stallTimeout{0};   // fails (TimedOut) when nothing arrives this long; zero: never
  bool followRedirects = false;                // credentials are never forwarded to another host
  std::size_t maxResponseBytes = 64u * 1024u * 1024u; // of the body kept in the response
  // When set, the body of a 2xx response goes here, unbounded by maxResponseBytes (the sink sets its own
  // limits); other responses keep their body, cut at maxResponseBytes. The sink must outlive the exchange.
  HttpBodySink* bodySink = nullptr;
  std::stop_token stopToken; // a stop request cancels the exchange (result Cancelled)
};

struct HttpResponse {
  int status = 0;
  std::vector<HttpHeader> headers; // of the final response, in arrival order
  std::string body;

  // The first header of that name, compared without regard to case.
  std::optional<std::string_view> FindHeader(std::string_view name) const {
    for (const auto& header : headers) {
      if (header.name.size() == name.size() &&
          std::equal(name.begin(), name.end(), header.name.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          })) {
        return std::string_view(header.value);
      }
    }
    return std::nullopt;
  }
};

// How an exchange ended. Completed means an HTTP response arrived, whatever its status code;
// every other value is a transport failure without a response.
enum class HttpTransportStatus { Completed, NoConnection, TimedOut, TlsFailure, Cancelled, Failed };

inline std::string_view ToString(HttpTransportStatus status) {
  switch (status) {
  case HttpTransportStatus::Completed: return "Completed";
  case HttpTransportStatus::NoConnection: return "NoConnection";
  case HttpTransportStatus::TimedOut: return "TimedOut";
  case HttpTransportStatus::TlsFailure: return "TlsFailure";
  case HttpTransportStatus::Cancelled: return "Cancelled";
  case HttpTransportStatus::Failed: return "Failed";
  }
  return "Failed";
}

struct HttpResult {
  HttpTransportStatus transport = HttpTransportStatus::Failed;
  HttpResponse response;    // filled when transport is Completed
  std::string errorMessage; // filled otherwise

  bool HasResponse() const { return transport == HttpTransportStatus::Completed; }
  // A response with a 2xx status.
  bool IsSuccess() const { return HasResponse() && response.status >= 200 && response.status < 300; }

  static HttpResult FromResponse(HttpResponse response) {
    HttpResult result;
    result.transport = HttpTransportStatus::Completed;
    result.response = std::move(response);
    return result;
  }
  static HttpResult Failure(HttpTransportStatus transport, std::string message) {
    HttpResult result;
    result.transport = transport;
    result.errorMessage = std::move(message);
    return result;
  }
};

// The device's HTTP client. TLS peers are always verified. Safe to call from any thread.
class HttpClient {
public:
  using Completion = std::function<void(const HttpResult&)>;

  virtual ~HttpClient() = default;

  // Starts the exchange and returns at once. The completion runs exactly once, on the main thread
  // (through the dispatcher the client was built with), also when the exchange fails or is cancelled.
  virtual void Send(HttpRequest request, Completion completion) = 0;

  // Runs the exchange and waits for its end. For worker threads only: it blocks for up to the timeout.
  virtual HttpResult SendBlocking(HttpRequest request) = 0;
};

} // namespace velmora::platform
