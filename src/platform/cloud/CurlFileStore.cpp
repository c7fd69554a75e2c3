#include "platform/cloud/CurlFileStore.h"

#include "platform/MainThreadDispatcher.h"
#include "platform/cloud/DatabaseAddress.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <system_error>

namespace velmora::cloud {

namespace {

constexpr const char* kCancelled = "download cancelled";

// Addresses in messages lose their credentials and query (signed addresses carry tokens there).
std::string SafeAddress(const std::string& address) {
  auto safe = RedactAddress(address);
  if (auto query = safe.find('?'); query != std::string::npos) {
    safe = safe.substr(0, query) + "?***";
  }
  return safe;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// True when path lies inside root (both already canonical).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

int AbortWhenCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

} // namespace

CurlFileStore::CurlFileStore(platform::MainThreadDispatcher& dispatcher, std::filesystem::path localRoot)
    : dispatcher_(dispatcher), localRoot_(std::move(localRoot)) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlFileStore::~CurlFileStore() { cancelled_ = true; }

void CurlFileStore::Download(const std::string& address, const std::filesystem::path& destination,
                             std::function<void(platform::DownloadResult)> done) {
  queue_.Post([this, address, destination, done = std::move(done)]() mutable {
    auto result = Fetch(address, destination);
    if (done) {
      dispatcher_.Post([done = std::move(done), result = std::move(result)] { done(result); });
    }
  });
}

platform::DownloadResult CurlFileStore::Fetch(const std::string& address,
                                              const std::filesystem::path& destination) {
  const auto failed = [&address](const std::string& reason) {
    return platform::DownloadResult{"download of " + SafeAddress(address) + " failed: " + reason, false};
  };
  if (cancelled_) {
    return {kCancelled, true};
  }
  if (destination.empty() || !destination.has_filename()) {
    return failed("no destination file given");
  }
  // The temporary file sits in the destination's folder so that the final rename cannot cross devices.
  auto pattern =
      (destination.parent_path() / ("." + destination.filename().string() + ".part-XXXXXX")).string();
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) {
    return failed("cannot write next to " + destination.string() + ": " +
                  std::error_code(errno, std::generic_category()).message());
  }
  std::FILE* out = fdopen(descriptor, "wb");
  std::string error;
  if (!out) {
    close(descriptor);
    error = "cannot write the temporary file";
  } else {
    if (StartsWith(address, "file://")) {
      error = CopyLocal(address, out);
    } else if (StartsWith(address, "http://") || StartsWith(address, "https://")) {
      error = FetchRemote(address, out);
    } else {
      error = "unsupported address (expected file://, http:// or https://)";
    }
    if (std::fclose(out) != 0 && error.empty()) {
      error = "cannot finish writing " + destination.string();
    }
  }
  std::error_code ignored;
  if (error.empty()) {
    std::filesystem::rename(pattern, destination, ignored);
    if (ignored) {
      error = "cannot move the file to " + destination.string() + ": " + ignored.message();
    }
  }
  if (!error.empty()) {
    std::filesystem::remove(pattern, ignored);
    if (error == kCancelled) {
      return {kCancelled, true};
    }
    return failed(error);
  }
  return {};
}

std::string CurlFileStore::CopyLocal(const std::string& address, std::FILE* out) {
  if (localRoot_.empty()) {
    return "file:// addresses are not enabled for this file store";
  }
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  char* decoded = nullptr;
  if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK ||
      curl_url_get(url.get(), CURLUPART_PATH, &decoded, CURLU_URLDECODE) != CURLUE_OK) {
    return "not a valid file:// address";
  }
  const std::filesystem::path requested(decoded);
  curl_free(decoded);
  std::error_code error;
  const auto source = std::filesystem::canonical(requested, error);
  if (error) {
    return error.message();
  }
  const auto root = std::filesystem::canonical(localRoot_, error);
  if (error || !Inside(source, root)) {
    return "the file lies outside the local file store";
  }
  std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(source.c_str(), "rb"), &std::fclose);
  if (!in) {
    return std::error_code(errno, std::generic_category()).message();
  }
  char buffer[64 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
    if (cancelled_) {
      return kCancelled;
    }
    if (std::fwrite(buffer, 1, got, out) != got) {
      return "cannot write the temporary file";
    }
  }
  return std::ferror(in.get()) ? "cannot read the file" : "";
}

std::string CurlFileStore::FetchRemote(const std::string& address, std::FILE* out) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    return "cannot start the transfer";
  }
  char message[CURL_ERROR_SIZE] = {};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"); // a redirect never reaches file://
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 15L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 30L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteToFile);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, out);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &AbortWhenCancelled);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &cancelled_);
  const CURLcode code = curl_easy_perform(handle);
  if (code == CURLE_OK) {
    return {};
  }
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    return kCancelled;
  }
  return message[0] ? std::string(message) : std::string(curl_easy_strerror(code));
}

} // namespace velmora::cloud
