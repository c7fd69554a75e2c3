#pragma once

#include "platform/delivery/DeliveryOptions.h"
#include "platform/delivery/Sha256.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace velmora::delivery {

// One bundle file being written into a staging folder: hashed as it is written, never allowed to grow
// past the size its manifest gives, and flushed to the disk before it may be installed.
class StagedFile {
public:
  // `name` is the file's path in the bundle, used in messages.
  StagedFile(std::filesystem::path path, std::string name, std::uint64_t expectedSize, WriteFunction write);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates the file and its parent folders; false (with Error()) when that fails.
  bool Open();
  bool Write(const char* data, std::size_t size);
  // Flushes and closes; false (with Error()) on a write-back error.
  bool Finish();

  std::uint64_t Written() const { return written_; }
  std::string DigestHex() { return hash_.FinishHex(); }
  const std::string& Error() const { return error_; }

private:
  bool Fail(const std::string& what, int error);

  std::filesystem::path path_;
  std::string name_;
  std::uint64_t expectedSize_ = 0;
  WriteFunction write_;
  Sha256 hash_;
  std::uint64_t written_ = 0;
  int fd_ = -1;
  std::string error_;
};

} // namespace velmora::delivery
