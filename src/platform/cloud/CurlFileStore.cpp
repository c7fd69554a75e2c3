#include "platform/cloud/CurlFileStore.h"

#include "platform/MainThreadDispatcher.h"
#include "platform/cloud/DatabaseAddress.h"
#include "platform/http/UrlText.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

// A stored file's name rather than an address: no scheme before its first '/'.
bool IsStoredName(const std::string& address) {
  const auto scheme = address.find("://");
  return !address.empty() && (scheme == std::string::npos || address.find('/') < scheme);
}

// The base address and the name joined by exactly one '/'.
std::string UnderBase(std::string base, const std::string& name) {
  while (!base.empty() && base.back() == '/')
    base.pop_back();
  const auto start = name.find_first_not_of('/');
  return base + "/" + (start == std::string::npos ? std::string() : name.substr(start));
}

// True when path lies inside root (both already canonical).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

// The downloaded body goes into the temporary file; a cancel of the store stops it.
class FileSink final : public platform::HttpBodySink {
public:
  FileSink(std::FILE* out, const std::atomic<bool>& cancelled) : out_(out), cancelled_(cancelled) {}

  bool Write(const char* data, std::size_t size) override {
    writeFailed_ = std::fwrite(data, 1, size, out_) != size;
    return !writeFailed_ && !cancelled_;
  }
  bool Progress(std::uint64_t) override { return !cancelled_; }
  bool WriteFailed() const { return writeFailed_; }

private:
  std::FILE* out_;
  const std::atomic<bool>& cancelled_;
  bool writeFailed_ = false;
};

} // namespace

CurlFileStore::CurlFileStore(platform::MainThreadDispatcher& dispatcher, std::filesystem::path localRoot,
                             std::string baseAddress)
    : dispatcher_(dispatcher), localRoot_(std::move(localRoot)), baseAddress_(std::move(baseAddress)) {}

std::filesystem::path CurlFileStore::LocalRootFor(const std::string& baseAddress,
                                                  std::filesystem::path otherwise) {
  if (StartsWith(baseAddress, "file://"))
    if (const auto folder = http::FilePathOfUrl(baseAddress))
      return *folder;
  return otherwise;
}

CurlFileStore::~CurlFileStore() { cancelled_ = true; }

void CurlFileStore::Download(const std::string& address, const std::filesystem::path& destination,
                             std::function<void(platform::DownloadResult)> done) {
  // The transfer costs the file's bytes on the network, known once it is written.
  auto work = dispatcher_.Begin(platform::WorkCost::NetworkBytesLater());
  queue_.Post([this, work, address, destination, done = std::move(done)]() mutable {
    auto result = Fetch(address, destination);
    std::error_code ec;
    const auto size = result.Ok() ? std::filesystem::file_size(destination, ec) : 0;
    work->SetBytes(ec ? 0 : size);
    if (done) {
      work->Complete([done = std::move(done), result = std::move(result)] { done(result); });
    }
  });
}

platform::DownloadResult CurlFileStore::Fetch(const std::string& given,
                                              const std::filesystem::path& destination) {
  const auto failed = [&given](const std::string& reason) {
    return platform::DownloadResult{"download of " + SafeAddress(given) + " failed: " + reason, false};
  };
  if (cancelled_) {
    return {kCancelled, true};
  }
  if (IsStoredName(given) && baseAddress_.empty()) {
    return failed("a stored file's name needs the file store's base address");
  }
  const std::string address = IsStoredName(given) ? UnderBase(baseAddress_, given) : given;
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
  const auto decoded = http::FilePathOfUrl(address);
  if (!decoded) {
    return "not a valid file:// address";
  }
  const std::filesystem::path requested(*decoded);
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
  using namespace std::chrono_literals;
  FileSink sink(out, cancelled_);
  platform::HttpRequest request;
  request.url = address;
  request.followRedirects = true; // the layer allows http and https only, so a redirect never reaches file://
  request.timeout = 0ms;
  request.connectTimeout = 15s;
  request.stallTimeout = 30s;
  request.maxResponseBytes = 64u * 1024u; // of an error page; the file itself streams to the sink
  request.bodySink = &sink;
  const platform::HttpResult result = session_.Send(std::move(request));
  if (result.IsSuccess()) {
    return {};
  }
  if (sink.WriteFailed()) {
    return "cannot write the temporary file";
  }
  if (result.transport == platform::HttpTransportStatus::Cancelled) {
    return kCancelled;
  }
  if (result.HasResponse()) {
    return "HTTP " + std::to_string(result.response.status);
  }
  return result.errorMessage;
}

} // namespace velmora::cloud
