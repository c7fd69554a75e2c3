/*
 * Turns one request into a configured libcurl easy handle, and libcurl's outcome back into a
 * result. Prepare has to succeed before the handle is driven, and Finish comes once afterwards,
 * since it moves the collected response out. In between, libcurl calls the static callbacks with
 * the transfer as their user pointer; they collect headers and body or feed the sink. When the
 * sink or the size limit ends the exchange, a flag records it, because libcurl's code alone does
 * not tell Finish the reason.
 */
#include "platform/http/CurlTransfer.h"

#include "platform/http/CurlGlobal.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>
#include <type_traits>
#include <utility>

namespace velmora::http {

namespace {

static_assert(CURL_ERROR_SIZE <= 256, "error buffer too small");
// curl_easy_setopt is variadic, so the compiler would not reject OnProgress if its counters
// differed in type from libcurl's.
static_assert(std::is_same_v<curl_off_t, std::int64_t>, "progress callback signature");

using platform::HttpResult;
using platform::HttpTransportStatus;

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }

// Streamed downloads take bigger reads: fewer sink calls per megabyte.
constexpr long kStreamBufferBytes = 256 * 1024;

// Zero and negative durations become 0, which libcurl takes as no limit for the whole transfer and
// as its own default for connecting.
long Milliseconds(std::chrono::milliseconds duration) {
  return duration.count() <= 0 ? 0L : std::max<long>(1, static_cast<long>(duration.count()));
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r\n");
  // For " ab\r\n" first is 1 and last is 2, so two characters remain; the view still points into
  // the caller's text.
  return text.substr(first, last - first + 1);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter: std::tolower is undefined for negative values, which a plain char
           // above 127 can be.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// A header made of outside text must not be able to add lines of its own to the request.
bool IsSafeHeader(const platform::HttpHeader& header) {
  const auto breaks = [](std::string_view text) { return text.find_first_of("\r\n", 0) != text.npos; };
  // Header lines reach libcurl as C strings, so a NUL would cut one short.
  const bool hasNul =
      header.name.find('\0') != std::string::npos || header.value.find('\0') != std::string::npos;
  return !header.name.empty() && header.name.find(':') == std::string::npos && !breaks(header.name) &&
         !breaks(header.value) && !hasNul;
}

HttpTransportStatus StatusOf(CURLcode code) {
  switch (code) {
  case CURLE_COULDNT_CONNECT:
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY: return HttpTransportStatus::NoConnection;
  // Covers the total, connect and stall limits alike, as libcurl reports them with the same code.
  case CURLE_OPERATION_TIMEDOUT: return HttpTransportStatus::TimedOut;
  case CURLE_SSL_CONNECT_ERROR:
  case CURLE_PEER_FAILED_VERIFICATION:
  case CURLE_SSL_CERTPROBLEM:
  case CURLE_SSL_CIPHER:
  case CURLE_SSL_CACERT_BADFILE:
  case CURLE_SSL_ISSUER_ERROR:
  case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
  case CURLE_SSL_CRL_BADFILE:
  case CURLE_SSL_ENGINE_NOTFOUND:
  case CURLE_SSL_ENGINE_SETFAILED:
  case CURLE_SSL_ENGINE_INITFAILED:
  case CURLE_SSL_SHUTDOWN_FAILED:
  case CURLE_USE_SSL_FAILED: return HttpTransportStatus::TlsFailure;
  default: return HttpTransportStatus::Failed;
  }
}

} // namespace

CurlTransfer::CurlTransfer(platform::HttpRequest request) : request_(std::move(request)) {}

CurlTransfer::~CurlTransfer() {
  if (handle_ != nullptr) {
    curl_easy_cleanup(Easy(handle_));
  }
  // Freed after the handle, which holds a pointer to this list and not a copy. A null list is
  // accepted.
  curl_slist_free_all(static_cast<curl_slist*>(headerList_));
}

// The checks come before any handle exists, so a refused request leaves nothing to clean up. The
// handle ends up pointing into this object (body, error buffer, header list, callback data), so
// the transfer must stay alive until libcurl is done with it.
std::optional<HttpResult> CurlTransfer::Prepare() {
  if (!StartsWithNoCase(request_.url, "http://") && !StartsWithNoCase(request_.url, "https://")) {
    return HttpResult::Failure(HttpTransportStatus::Failed, "only http and https addresses are supported");
  }
  if (!std::all_of(request_.headers.begin(), request_.headers.end(), IsSafeHeader)) {
    return HttpResult::Failure(HttpTransportStatus::Failed, "request header with a line break refused");
  }
  InitCurlOnce();
  handle_ = curl_easy_init();
  if (handle_ == nullptr) {
    return HttpResult::Failure(HttpTransportStatus::Failed, "could not create a transfer");
  }
  CURL* easy = Easy(handle_);

  curl_slist* list = nullptr;
  bool hasExpect = false;
  for (const auto& header : request_.headers) {
    hasExpect = hasExpect || StartsWithNoCase(header.name, "Expect");
    // libcurl drops "Name:" lines; "Name;" is how an empty value is sent.
    const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
    // The list copies the text, so the temporary line may go.
    list = curl_slist_append(list, line.c_str());
  }
  if (!hasExpect) {
    list = curl_slist_append(list, "Expect:"); // no 100-continue round trip for bodies
  }
  headerList_ = list;

  const long timeoutMs = Milliseconds(request_.timeout);
  // Without a connect limit of its own, connecting may use up the whole timeout.
  const long connectMs =
      request_.connectTimeout.count() > 0 ? Milliseconds(request_.connectTimeout) : timeoutMs;
  curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its timeouts, which do not mix with transfers on several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 requires the certificate to match the host name.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  if (request_.stallTimeout.count() > 0) {
    // Less than a byte a second over the whole window counts as a stall; libcurl counts in seconds.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(request_.stallTimeout).count();
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Rounded up, 1500 ms gives 2 and 200 ms gives 1; cutting off the fraction would turn the
    // latter into 0, which disables the check.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(seconds));
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Velmora");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_.data());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  // Progress calls also come while nothing arrives, so a stop request or the sink's refusal is seen then.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  if (request_.bodySink != nullptr) {
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kStreamBufferBytes);
  }
  if (request_.followRedirects) {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect ends the transfer with an error that StatusOf maps to Failed.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // A redirect cannot lead to another scheme, such as file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  }
  if (request_.basicAuth) {
    curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(easy, CURLOPT_USERNAME, request_.basicAuth->user.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, request_.basicAuth->password.c_str());
  }
  if (request_.method == platform::HttpMethod::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl does not copy these bytes; request_ keeps them alive. The explicit size below lets
    // the body contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request_.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  return std::nullopt;
}

// The order of the checks decides which cause is reported when libcurl's code fits several.
HttpResult CurlTransfer::Finish(int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  // Any completed exchange counts as a response, a 404 included; callers judge the status
  // themselves.
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(Easy(handle_), CURLINFO_RESPONSE_CODE, &status);
    response_.status = static_cast<int>(status);
    return HttpResult::FromResponse(std::move(response_));
  }
  // To libcurl a refusal by the sink is just a write error or an aborted callback, so the flag is
  // asked first.
  if (stoppedBySink_) {
    return HttpResult::Failure(HttpTransportStatus::Cancelled, "stopped by the receiver of the body");
  }
  // The code is checked too, so that a stop requested after some other failure does not hide that
  // failure.
  if (code == CURLE_ABORTED_BY_CALLBACK && endOnStopRequest_ && request_.stopToken.stop_requested()) {
    return HttpResult::Failure(HttpTransportStatus::Cancelled, "request cancelled");
  }
  if (tooLarge_) {
    return HttpResult::Failure(HttpTransportStatus::Failed, "response larger than " +
                                                                std::to_string(request_.maxResponseBytes) +
                                                                " bytes");
  }
  // libcurl's messages name the host and the cause, never the credentials.
  std::string message = curl_easy_strerror(code);
  // The buffer starts zeroed, so it stays empty when libcurl has no detail to add.
  if (errorBuffer_[0] != '\0') {
    message += ": ";
    message += errorBuffer_.data();
  }
  return HttpResult::Failure(StatusOf(code), std::move(message));
}

// libcurl goes on only if the returned count equals what it delivered; any other value ends the
// transfer.
std::size_t CurlTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  if (transfer.StreamsBody()) {
    if (!transfer.request_.bodySink->Write(data, bytes)) {
      transfer.stoppedBySink_ = true;
      return 0;
    }
    // Counted only after the sink took the chunk; OnProgress reports this number.
    transfer.streamed_ += bytes;
    return bytes;
  }
  if (transfer.request_.bodySink != nullptr) {
    // An error page beside a streamed download: its start is enough to report, the rest is dropped.
    auto& body = transfer.response_.body;
    // With a limit of 1000 and 900 bytes held, a chunk of 300 adds 100 and later chunks add
    // nothing. The inner min keeps the unsigned subtraction from wrapping.
    body.append(data, std::min(bytes, transfer.request_.maxResponseBytes -
                                          std::min(body.size(), transfer.request_.maxResponseBytes)));
    // Claims the whole chunk even when part was dropped, so the exchange can still complete with
    // its status.
    return bytes;
  }
  // Filling the limit exactly is allowed: with 900 of 1000 bytes held, 100 more fit and 101 end
  // the transfer.
  if (transfer.response_.body.size() + bytes > transfer.request_.maxResponseBytes) {
    transfer.tooLarge_ = true;
    return 0; // makes libcurl end the transfer with a write error
  }
  transfer.response_.body.append(data, bytes);
  return bytes;
}

// The four unnamed counters are libcurl's totals and are not used. A nonzero return aborts the
// transfer.
int CurlTransfer::OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  if (transfer.endOnStopRequest_ && transfer.request_.stopToken.stop_requested()) {
    return 1; // CURLE_ABORTED_BY_CALLBACK
  }
  // What reached the sink rather than libcurl's own count, so progress never runs ahead of the receiver.
  if (transfer.request_.bodySink != nullptr && !transfer.request_.bodySink->Progress(transfer.streamed_)) {
    transfer.stoppedBySink_ = true;
    return 1;
  }
  return 0;
}

// Asked for each chunk; the status line precedes the body, so the code is known by then. A 206
// streams, while a 404 leaves its page in the response.
bool CurlTransfer::StreamsBody() const {
  if (request_.bodySink == nullptr) {
    return false;
  }
  long status = 0;
  curl_easy_getinfo(Easy(handle_), CURLINFO_RESPONSE_CODE, &status);
  return status >= 200 && status < 300;
}

// Receives one header line per call, the status line and the closing blank line included; the
// blank one has no colon and is skipped.
std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  const std::string_view line = Trim(std::string_view(data, bytes));
  if (line.starts_with("HTTP/")) {
    // A new status line: an interim (1xx) or redirect response came before; keep only the last one's.
    transfer.response_.headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    // Splits at the first colon, so "a: b:c" gives "a" and "b:c". Repeated names stay separate
    // entries in order of arrival.
    transfer.response_.headers.push_back(
        {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
  }
  return bytes;
}

} // namespace velmora::http
