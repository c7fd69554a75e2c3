#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace velmora::delivery {

// A small bounded pipe of reusable byte buffers from one producer thread to one consumer thread. The
// producer fills free buffers and queues them; the consumer takes them in the same order and hands them
// back. Its buffers are allocated once and serve one file after another (Reset between them), so a
// stream costs no allocation per chunk and at most `buffers` chunks are ever held in memory.
class ChunkQueue {
public:
  ChunkQueue(std::size_t buffers, std::size_t bufferBytes);
  ChunkQueue(const ChunkQueue&) = delete;
  ChunkQueue& operator=(const ChunkQueue&) = delete;

  // Bytes a buffer takes before it should be queued.
  std::size_t BufferBytes() const { return bufferBytes_; }

  // Producer: an empty buffer (with BufferBytes() capacity); waits while every buffer is queued or in
  // use. Null once aborted.
  std::vector<char>* Acquire();
  // Producer: queues a buffer from Acquire. Dropped (and taken back) once aborted.
  void Push(std::vector<char>* filled);
  // Producer: no more chunks; the consumer still gets every queued one, then null.
  void Close();

  // Consumer: the oldest queued buffer; waits for one. Null once closed and drained, or aborted.
  std::vector<char>* Pop();
  // Consumer: hands a buffer from Pop back for reuse.
  void Release(std::vector<char>* used);

  // Ends both sides at once: waiting calls return null, queued chunks are dropped. Either side may call it.
  void Abort();
  // Makes the queue usable for the next stream. Only while neither side is using it.
  void Reset();

private:
  std::size_t bufferBytes_;
  std::vector<std::vector<char>> storage_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::vector<char>*> free_;
  std::deque<std::vector<char>*> queued_;
  bool closed_ = false;
  bool aborted_ = false;
};

} // namespace velmora::delivery
