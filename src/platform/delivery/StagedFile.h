#pragma once

#include "platform/delivery/DeliveryOptions.h"
#include "platform/delivery/Sha256.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace velmora::delivery {

class ChunkQueue;
class FileFlusher;

// One bundle file being written into a staging folder: hashed as it is written, never allowed to grow
// past the size its manifest gives, and flushed to the disk before it may be installed. Write only copies
// into the queue's buffers; a worker started by Open hashes and writes them in order and has the flusher
// flush the file as it grows, so the receiving thread keeps receiving and the last flush is short.
class StagedFile {
public:
  // `name` is the file's path in the bundle, used in messages. `queue` carries the chunks to the worker;
  // it serves one staged file at a time. Both it and the flusher must outlive this file.
  StagedFile(std::filesystem::path path, std::string name, std::uint64_t expectedSize, WriteFunction write,
             ChunkQueue& queue, FileFlusher& flusher);
  // Stops the worker and waits for it, and hands the file to the flusher to close unflushed.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates the file and its parent folders; false (with Error()) when that fails.
  bool Open();
  // False (with Error()) once the file would grow too large or an earlier write failed.
  bool Write(const char* data, std::size_t size);
  // Writes what is queued and hands the file to the flusher to flush and close: it is on the disk once
  // the flusher's Wait succeeds. False (with Error()) on a write error.
  bool Finish();

  // Bytes accepted by Write.
  std::uint64_t Written() const { return written_; }
  // Of every byte written; valid after Finish.
  std::string DigestHex() { return hash_.FinishHex(); }
  const std::string& Error() const { return error_; }

private:
  bool Fail(const std::string& what, int error);
  bool TakeWorkerError();
  void StopWorker();
  // The worker: hashes and writes every queued chunk until the queue ends.
  void Drain();
  bool WriteAll(const char* data, std::size_t size);

  std::filesystem::path path_;
  std::string name_;
  std::uint64_t expectedSize_ = 0;
  WriteFunction write_;
  ChunkQueue& queue_;
  FileFlusher& flusher_;
  std::vector<char>* filling_ = nullptr; // being filled by Write, not yet queued
  Sha256 hash_;                          // the worker's until it is joined
  std::uint64_t written_ = 0;
  std::atomic<int> workerError_{0};
  int fd_ = -1;
  std::thread worker_;
  std::string error_;
};

} // namespace velmora::delivery
