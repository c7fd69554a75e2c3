#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <variant>

namespace velmora::platform {

// Outcome of a content operation: a value, or a readable message saying what went wrong.
template <typename T> class ContentResult {
public:
  static ContentResult Success(T value) { return ContentResult(std::move(value)); }
  static ContentResult Failure(std::string message) { return ContentResult(Error{std::move(message)}); }

  bool Ok() const { return std::holds_alternative<T>(state_); }
  // Only meaningful when Ok().
  const T& Value() const { return std::get<T>(state_); }
  // Empty when Ok().
  const std::string& ErrorMessage() const {
    static const std::string none;
    return Ok() ? none : std::get<Error>(state_).message;
  }

private:
  struct Error {
    std::string message;
  };
  explicit ContentResult(T value) : state_(std::move(value)) {}
  explicit ContentResult(Error error) : state_(std::move(error)) {}

  std::variant<T, Error> state_;
};

// Identifies a running transfer or a loaded asset. 0 is never a valid handle.
using ContentHandle = std::uint64_t;

// A monument's 3D template, ready in the device cache.
struct TemplateAsset {
  std::filesystem::path file;   // absolute path of the template JSON file
  std::filesystem::path folder; // the folder the template's relative paths start from
  ContentHandle handle = 0;     // valid until released or until the label's cache is cleared
};

// A narration clip, ready in the device cache.
struct ClipAsset {
  std::filesystem::path file; // absolute path of the clip file
  std::string name;           // the file name without its extension
  ContentHandle handle = 0;   // valid until released or until the label's cache is cleared
};

// The on-demand content delivery system: bundles filed under content labels, fetched into the device
// cache, verified, then loaded from there. Every callback, progress included, runs on the main thread
// (through the MainThreadDispatcher the implementation was given); no operation throws.
class ContentDelivery {
public:
  using InitializeCallback = std::function<void(bool ok)>;
  using ProgressCallback = std::function<void(float fraction)>;
  // Bytes transferred; 0 when the label was already cached.
  using DownloadCallback = std::function<void(const ContentResult<std::uint64_t>& result)>;
  // Bytes still to download; 0 when the cache holds a verified copy.
  using SizeCallback = std::function<void(const ContentResult<std::uint64_t>& result)>;
  using TemplateCallback = std::function<void(const ContentResult<TemplateAsset>& result)>;
  using ClipCallback = std::function<void(const ContentResult<ClipAsset>& result)>;

  virtual ~ContentDelivery() = default;

  // Prepares the device cache. May be requested again; each request gets its own callback.
  virtual void Initialize(InitializeCallback done) = 0;

  // Fetches the label's bundle into the cache. Progress runs from 0 to 1 and only rises; a cached label
  // completes at once without progress. The returned handle is released when the transfer ends.
  virtual ContentHandle Download(const std::string& label, ProgressCallback progress,
                                 DownloadCallback done) = 0;
  // Ends a running transfer as a failure; nothing of it stays in the cache. Unknown handles are ignored.
  virtual void Abort(ContentHandle transfer) = 0;

  virtual void GetDownloadSize(const std::string& label, SizeCallback done) = 0;

  virtual void LoadTemplate(const std::string& label, TemplateCallback done) = 0;
  virtual void LoadClip(const std::string& label, ClipCallback done) = 0;

  // Removes the label's bundle from the cache and invalidates its load handles. The value tells whether
  // a cached copy was there.
  virtual ContentResult<bool> ClearLabel(const std::string& label) = 0;
  // Removes every cached bundle and invalidates every load handle; the value is the number of bundles
  // removed. Transfers still running are left to finish.
  virtual ContentResult<std::uint64_t> ClearAll() = 0;

  // Releases a load handle (or forgets a transfer's handle; the transfer itself goes on).
  virtual void Release(ContentHandle handle) = 0;
  virtual bool IsValid(ContentHandle handle) const = 0;
};

} // namespace velmora::platform
