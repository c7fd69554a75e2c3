#include "engine/World.h"
#include "support/RecordingLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velmora::engine {
namespace {

using namespace std::chrono_literals;
using platform::WorkCost;

// A world at 60 fps whose dispatcher runs in virtual time on a 40 ms, 20 Mbit/s network.
class VirtualTimeTest : public ::testing::Test {
protected:
  explicit VirtualTimeTest(bool virtualTime = true) {
    platform::Services services;
    auto capture = std::make_unique<testing::RecordingLog>();
    log = capture.get();
    services.log = std::move(capture);
    WorldConfig config{60};
    config.timing.virtualTime = virtualTime;
    config.timing.network = {0.040, 20.0};
    config.timing.lateLimit = 5s;
    world = std::make_unique<World>(std::move(services), config);
  }

  MainThreadQueue& Queue() { return world->Dispatcher(); }

  // Steps until `ran` turns true; the frame it turned true in, or -1 after `limit` frames.
  std::int64_t FrameWhen(const bool& ran, int limit = 120) {
    for (int i = 0; i < limit && !ran; ++i)
      world->Step();
    return ran ? world->Frame() : -1;
  }

  testing::RecordingLog* log = nullptr;
  std::unique_ptr<World> world;
};

TEST_F(VirtualTimeTest, AnOutcomeRunsInTheFirstFrameThatReachesItsModelledEnd) {
  struct Case {
    const char* what;
    WorkCost cost;
    std::int64_t frame;
  };
  // 0.04 s is frame 2.4 -> 3; 100 kB adds 0.04 s: 0.08 s is frame 4.8 -> 5; local work: the next frame.
  const Case cases[] = {
      {"local", WorkCost::Local(), 1},
      {"a round trip", WorkCost::Network(0), 3},
      {"100 kB", WorkCost::Network(100000), 5},
      {"1 MB", WorkCost::Network(1000000), 27}, // 0.44 s: frame 26.4 -> 27
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int64_t start = world->Frame();
    bool ran = false;
    // The real work is done at once; the outcome still waits for the modelled time.
    Queue().Begin(c.cost)->Complete([&ran] { ran = true; });
    EXPECT_EQ(FrameWhen(ran) - start, c.frame);
  }
}

TEST_F(VirtualTimeTest, AFrameWaitsForRealWorkThatIsLate) {
  bool ran = false;
  auto work = Queue().Begin(WorkCost::Network(0));
  std::thread late([work, &ran] {
    std::this_thread::sleep_for(100ms);
    work->Complete([&ran] { ran = true; });
  });
  // Frames 1 and 2 are not due yet and do not wait; frame 3 is, and waits for the thread.
  world->StepFrames(2);
  EXPECT_FALSE(ran);
  world->Step();
  EXPECT_TRUE(ran);
  late.join();
}

TEST_F(VirtualTimeTest, BytesLearntWhileTheWorkRunsSetTheEnd) {
  bool ran = false;
  auto work = Queue().Begin(WorkCost::NetworkBytesLater());
  std::thread worker([work, &ran] {
    std::this_thread::sleep_for(30ms);
    work->SetBytes(1000000); // 0.44 s
    std::this_thread::sleep_for(30ms);
    work->Complete([&ran] { ran = true; });
  });
  EXPECT_EQ(FrameWhen(ran), 27);
  worker.join();
}

TEST_F(VirtualTimeTest, OutcomesDueTogetherRunByModelledEndThenByStart) {
  std::vector<std::string> order;
  auto a = Queue().Begin(WorkCost::Network(20000)); // 0.048 s, frame 3
  auto b = Queue().Begin(WorkCost::Network(0));     // 0.040 s, frame 3
  auto c = Queue().Begin(WorkCost::Network(0));     // 0.040 s, frame 3, begun after b
  // Finished in the opposite order, from other threads.
  for (auto* item : {&a, &c, &b}) {
    const std::string name = item == &a ? "a" : item == &b ? "b" : "c";
    std::thread([work = *item, name, &order] {
      work->Complete([name, &order] { order.push_back(name); });
    }).join();
  }
  world->StepFrames(2);
  EXPECT_TRUE(order.empty());
  world->Step();
  EXPECT_THAT(order, ::testing::ElementsAre("b", "c", "a"));
}

TEST_F(VirtualTimeTest, ProgressFollowsTheModelAndEndsWithTheRealOutcome) {
  std::vector<float> seen;
  bool ran = false;
  auto work = Queue().Begin(WorkCost::Network(100000), [&seen](float f) { seen.push_back(f); });
  work->Progress(0.7f); // real progress does not show: the model does
  work->Progress(1.0f);
  work->Complete([&ran] { ran = true; });
  ASSERT_EQ(FrameWhen(ran), 5);
  // Frames 1 to 4 of a 0.08 s operation, then all of it in the frame of the outcome.
  ASSERT_EQ(seen.size(), 5u);
  for (std::size_t i = 0; i + 1 < seen.size(); ++i)
    EXPECT_NEAR(seen[i], (i + 1) / 60.0 / 0.08, 1e-4) << i;
  EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(VirtualTimeTest, DroppingAnOperationWithoutAnOutcomeEndsIt) {
  Queue().Begin(WorkCost::NetworkBytesLater()).reset();
  EXPECT_FALSE(Queue().Empty()) << "still in flight until a frame sees it";
  world->StepFrames(3);
  EXPECT_TRUE(Queue().Empty());
}

TEST_F(VirtualTimeTest, WorkLateBeyondTheLimitIsReportedAndRunsWhenItEnds) {
  Queue().SetTiming({true, {0.040, 20.0}, 50ms});
  std::vector<std::string> reports;
  Queue().SetLateReport([&reports](const std::string& line) { reports.push_back(line); });
  bool ran = false;
  auto work = Queue().Begin(WorkCost::Network(0));
  world->StepFrames(4);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_THAT(reports[0], ::testing::HasSubstr("still running after"));
  work->Complete([&ran] { ran = true; });
  world->Step();
  EXPECT_TRUE(ran);
  EXPECT_EQ(reports.size(), 1u);
}

class WallTimeTest : public VirtualTimeTest {
protected:
  WallTimeTest() : VirtualTimeTest(false) {}
};

TEST_F(WallTimeTest, AnOutcomeRunsInTheFrameAfterTheRealWorkEnded) {
  bool ran = false;
  std::vector<float> seen;
  auto work = Queue().Begin(WorkCost::Network(1000000), [&seen](float f) { seen.push_back(f); });
  world->StepFrames(3);
  EXPECT_TRUE(Queue().Empty()) << "wall time keeps no operation";
  work->Progress(0.5f);
  work->Complete([&ran] { ran = true; });
  world->Step();
  EXPECT_TRUE(ran);
  EXPECT_THAT(seen, ::testing::ElementsAre(0.5f));
}

} // namespace
} // namespace velmora::engine
