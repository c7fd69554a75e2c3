/*
 * Runs a queue of encoding jobs on one worker thread. Write creates the file and queues the job;
 * Run takes jobs from the front, encodes them and records an outcome for each. The queue, flags,
 * outcomes and spare picture are shared under one mutex, and one condition variable signals every
 * change to both sides.
 */
#include "platform/render/PngWriter.h"

#include <utility>

namespace velmora::render {

PngWriter::~PngWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable())
    worker_.join();
}

bool PngWriter::Write(const std::filesystem::path& file, RgbaImage picture, std::string& error, int level) {
  if (picture.Empty()) {
    error = "empty picture";
    return false;
  }
  PngFileHandle out = CreatePngFile(file, error);
  if (!out)
    return false;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(out), file, std::move(picture), level});
    // The worker starts with the first job; it needs the mutex held here, so it cannot look at the
    // queue too early.
    if (!worker_.joinable())
      worker_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
  return true;
}

std::vector<PngWriter::Outcome> PngWriter::Wait() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the job being encoded has already been removed from it.
  changed_.wait(lock, [&] { return jobs_.empty() && !busy_; });
  return std::exchange(outcomes_, {});
}

std::vector<PngWriter::Outcome> PngWriter::TakeOutcomes() {
  std::lock_guard lock(mutex_);
  return std::exchange(outcomes_, {});
}

RgbaImage PngWriter::TakeSpare() {
  std::lock_guard lock(mutex_);
  return std::exchange(spare_, {});
}

void PngWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty())
      return; // stopping with nothing left to write
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Encoding runs unlocked, so callers can queue pictures and take outcomes meanwhile.
    lock.unlock();
    std::string error;
    const bool written = EncodePng(job.out.get(), job.file, job.picture, error, job.level);
    job.out.reset();
    lock.lock();
    busy_ = false;
    outcomes_.push_back({job.file, written ? std::string() : error});
    if (spare_.pixels.capacity() < job.picture.pixels.capacity())
      spare_ = std::move(job.picture);
    changed_.notify_all();
  }
}

} // namespace velmora::render
