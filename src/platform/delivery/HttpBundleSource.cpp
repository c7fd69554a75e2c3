#include "platform/delivery/HttpBundleSource.h"

#include <curl/curl.h>

namespace velmora::delivery {

namespace {

constexpr long kConnectTimeoutSeconds = 15;
// A transfer slower than 1 byte/s for this long is treated as dead.
constexpr long kStallSeconds = 60;
constexpr long kBufferSize = 256 * 1024;

struct Transfer {
  FetchSink* sink = nullptr;
  std::uint64_t received = 0;
  bool stoppedBySink = false;
};

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (!transfer->sink->Write(data, bytes)) {
    transfer->stoppedBySink = true;
    return 0; // makes curl end with CURLE_WRITE_ERROR
  }
  transfer->received += bytes;
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  // Report what reached the sink rather than curl's own count, so progress never runs ahead of the disk.
  if (!transfer->sink->Progress(transfer->received)) {
    transfer->stoppedBySink = true;
    return 1; // CURLE_ABORTED_BY_CALLBACK
  }
  return 0;
}

} // namespace

HttpBundleSource::HttpBundleSource(std::string baseAddress)
    : base_(std::move(baseAddress)), curl_(curl_easy_init()) {
  while (!base_.empty() && base_.back() == '/') {
    base_.pop_back();
  }
}

HttpBundleSource::~HttpBundleSource() { curl_easy_cleanup(static_cast<CURL*>(curl_)); }

std::string HttpBundleSource::UrlFor(const std::string& relativePath) const {
  std::string url = base_;
  std::size_t start = 0;
  while (start <= relativePath.size()) {
    std::size_t end = relativePath.find('/', start);
    if (end == std::string::npos) {
      end = relativePath.size();
    }
    const std::string segment = relativePath.substr(start, end - start);
    char* escaped =
        curl_easy_escape(static_cast<CURL*>(curl_), segment.c_str(), static_cast<int>(segment.size()));
    url += '/';
    url += escaped != nullptr ? escaped : segment.c_str();
    curl_free(escaped);
    start = end + 1;
  }
  return url;
}

platform::ContentResult<std::uint64_t> HttpBundleSource::Fetch(const std::string& relativePath,
                                                               FetchSink& sink) {
  using Result = platform::ContentResult<std::uint64_t>;
  CURL* curl = static_cast<CURL*>(curl_);
  if (curl == nullptr) {
    return Result::Failure("Could not start an HTTP transfer");
  }
  const std::string url = UrlFor(relativePath);
  Transfer transfer{&sink};
  char errorText[CURL_ERROR_SIZE] = {};

  curl_easy_reset(curl); // keeps the connection cache, forgets the previous file's options
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kBufferSize);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnWrite);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr); // errorText goes out of scope
  if (code == CURLE_OK) {
    return Result::Success(transfer.received);
  }
  if (transfer.stoppedBySink) {
    return Result::Failure("Stopped while fetching " + url);
  }
  if (code == CURLE_HTTP_RETURNED_ERROR) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return Result::Failure("HTTP " + std::to_string(status) + " fetching " + url);
  }
  const std::string detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  return Result::Failure("Transfer of " + url + " failed: " + detail);
}

} // namespace velmora::delivery
