#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>

namespace velmora::platform {
class Log;
}

namespace velmora::delivery {

// Writes bytes to an open file descriptor with the contract of POSIX write(). A seam so that tests can
// make the disk fail.
using WriteFunction = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

struct DeliveryOptions {
  // Where bundles come from: "file:///abs/folder" or "http(s)://host[:port][/prefix]". A bundle of label L
  // lives under <base>/L/, its manifest at <base>/L/manifest.json.
  std::string baseAddress;
  // The device cache folder. The service creates it and only ever touches its own entries there.
  std::filesystem::path cacheRoot;
  // Optional; receives warnings about cache housekeeping that no caller waits for.
  platform::Log* log = nullptr;
  // Empty means ::write.
  WriteFunction write;
  // An HTTP transfer that receives nothing for this long has failed; a big bundle file has no time limit.
  std::chrono::milliseconds stallTimeout = std::chrono::seconds(60);
  // A manifest is metadata; anything larger is refused rather than buffered.
  std::uint64_t maxManifestBytes = 1u << 20;
};

} // namespace velmora::delivery
