#pragma once

#include "platform/MainThreadDispatcher.h"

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

namespace velmora::delivery::testing {

// The test thread plays the main thread: posted tasks wait in a queue until the test pumps them.
class QueueDispatcher final : public platform::MainThreadDispatcher {
public:
  void Post(std::function<void()> task) override;
  // Runs posted tasks on the calling thread until `done` holds; false on timeout.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Runs whatever is queued now and whatever arrives within `quiet`.
  void Drain(std::chrono::milliseconds quiet = std::chrono::milliseconds(50));

  std::thread::id MainThread() const { return main_; }

private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
  std::thread::id main_ = std::this_thread::get_id();
};

// A folder under the system temp folder, removed with everything in it at the end of the test.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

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

} // namespace velmora::delivery::testing
