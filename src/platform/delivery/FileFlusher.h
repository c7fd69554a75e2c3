#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace velmora::delivery {

// Flushes staged files to the disk on a thread of its own, in the order asked, so that neither the
// receiving thread nor the writer waits for the disk: a large file is flushed piece by piece while it
// is written, and each file's last flush overlaps the transfer of the next. The flusher closes the
// files it is handed; Wait tells when everything handed over is on the disk.
class FileFlusher {
public:
  FileFlusher();
  // Finishes every queued flush, then stops.
  ~FileFlusher();
  FileFlusher(const FileFlusher&) = delete;
  FileFlusher& operator=(const FileFlusher&) = delete;

  // Flushes what was written to `fd` so far, soon; merged with a flush of it still waiting. `fd` must
  // stay open until Close is queued for it.
  void Flush(int fd, const std::string& name);
  // Takes `fd` over: flushes it when `sync` is set, then closes it.
  void Close(int fd, const std::string& name, bool sync);
  // Waits for everything queued so far. The first failure ("Could not write 'name': why"), or empty.
  std::string Wait();

private:
  struct Job {
    int fd = -1;
    std::string name;
    bool sync = true;
    bool close = false;
  };
  void Run();
  void Do(const Job& job);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  std::uint64_t queued_ = 0; // jobs ever queued
  std::uint64_t done_ = 0;   // jobs ever done
  bool stopping_ = false;
  std::string error_;
  std::thread thread_;
};

} // namespace velmora::delivery
