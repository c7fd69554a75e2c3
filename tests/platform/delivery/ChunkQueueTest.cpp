/*
 * Checks how a fixed set of reusable buffers passes between a producer and a consumer thread. A
 * buffer goes from Acquire through Push and Pop to Release, which makes it available again. Close
 * lets the consumer drain what is queued and then get null, while Abort drops the queue and wakes
 * both sides until Reset.
 */
#include "platform/delivery/ChunkQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace velmora::delivery {
namespace {

using namespace std::chrono_literals;

// Each chunk carries its sequence number, so a lost, doubled or reordered chunk shows.
std::string ChunkText(int index) { return "chunk-" + std::to_string(index); }

TEST(ChunkQueueTest, EveryChunkCrossesInOrderThroughTheSameFewBuffers) {
  constexpr int kChunks = 2000;
  ChunkQueue queue(3, 64);
  std::vector<std::string> received;
  // Buffers are told apart by address, so 2000 chunks may leave at most three entries here.
  std::set<const std::vector<char>*> buffersSeen;
  std::thread consumer([&] {
    while (std::vector<char>* chunk = queue.Pop()) {
      received.emplace_back(chunk->begin(), chunk->end());
      buffersSeen.insert(chunk);
      queue.Release(chunk);
    }
  });
  for (int i = 0; i < kChunks; ++i) {
    std::vector<char>* buffer = queue.Acquire();
    ASSERT_NE(buffer, nullptr);
    ASSERT_TRUE(buffer->empty()); // a reused buffer comes back empty
    EXPECT_GE(buffer->capacity(), queue.BufferBytes());
    const std::string text = ChunkText(i);
    buffer->insert(buffer->end(), text.begin(), text.end());
    queue.Push(buffer);
  }
  queue.Close();
  // After the join the consumer's results can be read without a lock.
  consumer.join();

  ASSERT_EQ(received.size(), static_cast<std::size_t>(kChunks));
  for (int i = 0; i < kChunks; ++i) {
    ASSERT_EQ(received[static_cast<std::size_t>(i)], ChunkText(i));
  }
  EXPECT_LE(buffersSeen.size(), 3u);
}

TEST(ChunkQueueTest, AProducerWaitsWhileEveryBufferIsTakenAndGoesOnWhenOneComesBack) {
  ChunkQueue queue(2, 16);
  queue.Push(queue.Acquire());
  queue.Push(queue.Acquire());
  std::atomic<bool> acquired{false};
  std::thread producer([&] {
    std::vector<char>* buffer = queue.Acquire();
    acquired.store(buffer != nullptr);
  });
  // Gives the producer time to reach Acquire. A slow start could only hide a fault, not make the
  // check below fail wrongly.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(acquired.load()); // bounded: no third buffer appears

  queue.Release(queue.Pop());
  producer.join();
  EXPECT_TRUE(acquired.load());
}

TEST(ChunkQueueTest, AbortWakesBothSidesDropsWhatIsQueuedAndResetStartsAfresh) {
  ChunkQueue queue(2, 16);
  queue.Push(queue.Acquire());
  queue.Push(queue.Acquire());
  std::atomic<bool> producerWoken{false};
  std::thread producer([&] { producerWoken.store(queue.Acquire() == nullptr); });
  std::this_thread::sleep_for(20ms);
  queue.Abort();
  producer.join();
  EXPECT_TRUE(producerWoken.load());
  EXPECT_EQ(queue.Pop(), nullptr); // the queued chunks are gone

  queue.Reset();
  // Neither buffer was popped or released before the abort, so getting both shows that Reset took
  // them back.
  std::vector<char>* first = queue.Acquire();
  std::vector<char>* second = queue.Acquire();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The second buffer stays with the producer, and the closed queue still has to report its end
  // once the first is popped.
  queue.Push(first);
  queue.Close();
  EXPECT_EQ(queue.Pop(), first);
  EXPECT_EQ(queue.Pop(), nullptr); // closed and drained
}

} // namespace
} // namespace velmora::delivery
