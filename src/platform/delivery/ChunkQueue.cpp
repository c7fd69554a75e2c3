/*
 * Passes pointers to a fixed set of buffers between a free list and a queue, both guarded by one
 * mutex; one condition variable wakes producer and consumer alike.
 */
#include "platform/delivery/ChunkQueue.h"

namespace velmora::delivery {

// With zero buffers Acquire would wait until an abort, so at least one is made. The pointers in
// free_ stay valid because storage_ is not resized afterwards.
ChunkQueue::ChunkQueue(std::size_t buffers, std::size_t bufferBytes)
    : bufferBytes_(bufferBytes), storage_(buffers == 0 ? 1 : buffers) {
  for (auto& buffer : storage_) {
    buffer.reserve(bufferBytes_);
    free_.push_back(&buffer);
  }
}

std::vector<char>* ChunkQueue::Acquire() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return aborted_ || !free_.empty(); });
  if (aborted_) {
    return nullptr;
  }
  std::vector<char>* buffer = free_.back();
  free_.pop_back();
  buffer->clear();
  return buffer;
}

void ChunkQueue::Push(std::vector<char>* filled) {
  {
    std::lock_guard lock(mutex_);
    if (aborted_) {
      free_.push_back(filled);
      return;
    }
    queued_.push_back(filled);
  }
  changed_.notify_all();
}

void ChunkQueue::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

std::vector<char>* ChunkQueue::Pop() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return aborted_ || closed_ || !queued_.empty(); });
  // Closing alone does not end the stream: with two chunks queued, the next two calls return them
  // and the third returns null.
  if (aborted_ || queued_.empty()) {
    return nullptr;
  }
  std::vector<char>* buffer = queued_.front();
  queued_.pop_front();
  return buffer;
}

void ChunkQueue::Release(std::vector<char>* used) {
  {
    std::lock_guard lock(mutex_);
    free_.push_back(used);
  }
  changed_.notify_all();
}

void ChunkQueue::Abort() {
  {
    std::lock_guard lock(mutex_);
    aborted_ = true;
    free_.insert(free_.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }
  changed_.notify_all();
}

void ChunkQueue::Reset() {
  std::lock_guard lock(mutex_);
  // Rebuilds the free list from storage_, whoever held the buffers; one still in use would be
  // handed out a second time.
  free_.clear();
  queued_.clear();
  for (auto& buffer : storage_) {
    free_.push_back(&buffer);
  }
  closed_ = false;
  aborted_ = false;
}

} // namespace velmora::delivery
