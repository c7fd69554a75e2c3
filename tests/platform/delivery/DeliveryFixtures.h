#pragma once

#include "support/QueueDispatcher.h"
#include "support/TempFolder.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::testing {

struct BundleFileSpec {
  std::string path;
  std::string content;
};

// Writes a bundle <root>/<label>/ with its manifest, then lets a test spoil it.
class BundleWriter {
public:
  BundleWriter(std::filesystem::path root, std::string label);

  BundleWriter& File(std::string path, std::string content);
  BundleWriter& Template(std::string path) {
    template_ = std::move(path);
    return *this;
  }
  BundleWriter& Clip(std::string path) {
    clip_ = std::move(path);
    return *this;
  }
  // Writes the files and a manifest that matches them; returns the bundle's total size.
  std::uint64_t Write() const;
  // Writes `manifestJson` as the manifest instead of a matching one (files are still written).
  void WriteWithManifest(const std::string& manifestJson) const;
  std::string ManifestJson() const;

  // A template, a model and a clip of the given sizes.
  static BundleWriter Monument(std::filesystem::path root, std::string label,
                               std::size_t modelBytes = 64 * 1024);

private:
  std::filesystem::path root_;
  std::string label_;
  std::string template_;
  std::string clip_;
  std::vector<BundleFileSpec> files_;
};

std::string PatternBytes(std::size_t size, unsigned seed = 7);
void WriteFileBytes(const std::filesystem::path& path, const std::string& content);
std::string ReadFileBytes(const std::filesystem::path& path);
// Every path under `folder`, relative to it, sorted; "nothing left behind" checks compare against this.
std::vector<std::string> ListTree(const std::filesystem::path& folder);

} // namespace velmora::testing
