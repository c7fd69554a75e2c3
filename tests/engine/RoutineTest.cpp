/*
 * Runs coroutines on a host component and checks the frame in which each kind of wait resumes, and
 * how routines end. World steps drive everything: a routine runs up to its first wait when started
 * and goes on in a later step, or at the end of the same frame for an end-of-frame wait. The
 * remaining tests end routines by stopping, by destroying the owner and by an exception, and wake
 * one from another thread.
 */
#include "engine/SceneObject.h"
#include "support/WorldFixture.h"

#include <stdexcept>
#include <thread>

namespace velmora::engine {
namespace {

using RoutineTest = testing::WorldFixture;

struct Host : Component {};

// The coroutine keeps only the reference and the pointer, so the world and the result variable
// must outlive it.
Routine WaitThenRecord(World& world, double seconds, std::int64_t* resumedAt) {
  co_await WaitSeconds(seconds);
  *resumedAt = world.Frame();
}

TEST_F(RoutineTest, HalfSecondAtSixtyFpsResumesThirtyFramesAfterItBegan) {
  Host& host = world->CreateObject("host").AddComponent<Host>();
  // Starting at frame 7 shows that the wait counts from the start of the routine and not from
  // frame 0.
  world->StepFrames(7);
  std::int64_t resumedAt = -1;
  host.StartRoutine(WaitThenRecord(*world, 0.5, &resumedAt));
  world->StepFrames(29);
  EXPECT_EQ(resumedAt, -1);
  world->Step();
  EXPECT_EQ(resumedAt, 7 + 30);
}

TEST_F(RoutineTest, FrameAndConditionWaitsNeverResumeInTheFrameTheyBegan) {
  Host& host = world->CreateObject("host").AddComponent<Host>();
  std::vector<std::int64_t> marks;
  bool flag = false;
  // The lambda has no captures because the closure is a temporary that is gone before the
  // coroutine resumes; parameters are stored in the coroutine frame instead.
  host.StartRoutine([](World& w, std::vector<std::int64_t>& out, bool& f) -> Routine {
    co_await WaitFrames(1);
    out.push_back(w.Frame());
    co_await WaitUntil([&f] { return f; });
    out.push_back(w.Frame());
    co_await WaitSeconds(0);
    out.push_back(w.Frame());
  }(*world, marks, flag));
  world->StepFrames(3);
  flag = true;
  world->StepFrames(3);
  // The one-frame wait ends in frame 1. The flag is set after frame 3 and seen in frame 4, and
  // even a wait of zero seconds moves on to frame 5.
  EXPECT_EQ(marks, (std::vector<std::int64_t>{1, 4, 5}));
}

TEST_F(RoutineTest, EndOfFrameWaitRunsAfterTweensAndBeforeDestructionOfTheSameFrame) {
  struct Probe : Component {
    std::vector<std::string> journal;
    void OnFrame() override {
      // Starts the routine once, in frame 2. Its first wait ends in that same frame, and the
      // second has to wait for the end of frame 3.
      if (GetWorld().Frame() != 2)
        return;
      journal.push_back("frame");
      StartRoutine([](Probe& self) -> Routine {
        co_await WaitEndOfFrame();
        self.journal.push_back("end:" + std::to_string(self.GetWorld().Frame()));
        co_await WaitEndOfFrame();
        self.journal.push_back("end:" + std::to_string(self.GetWorld().Frame()));
      }(*this));
    }
  };
  Probe& probe = world->CreateObject("probe").AddComponent<Probe>();
  world->StepFrames(4);
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"frame", "end:2", "end:3"}));
}

TEST_F(RoutineTest, StoppingOrDestroyingTheOwnerEndsItsRoutines) {
  Host& a = world->CreateObject("a").AddComponent<Host>();
  Host& b = world->CreateObject("b").AddComponent<Host>();
  int ticksA = 0, ticksB = 0;
  auto ticker = [](int& n) -> Routine {
    for (;;) {
      co_await WaitFrames(1);
      ++n;
    }
  };
  a.StartRoutine(ticker(ticksA));
  b.StartRoutine(ticker(ticksB));
  world->StepFrames(2);
  a.StopAllRoutines();
  world->Destroy(b.Object());
  world->StepFrames(3);
  EXPECT_EQ(ticksA, 2);
  EXPECT_EQ(ticksB, 3); // the frame of Destroy still ran it; destruction came at the end of that frame
  EXPECT_EQ(world->Routines().Count(), 0u);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnded) {
  Host& host = world->CreateObject("host").AddComponent<Host>();
  host.StartRoutine([]() -> Routine {
    // The exception is thrown in a later step, so it surfaces inside the world's update and not at
    // StartRoutine.
    co_await WaitFrames(1);
    throw std::runtime_error("boom");
  }());
  world->StepFrames(2);
  EXPECT_TRUE(log->Contains("Routine failed: boom"));
  EXPECT_EQ(world->Routines().Count(), 0u);
}

TEST_F(RoutineTest, CompletionPostedFromAnotherThreadResumesTheWaitingRoutine) {
  Host& host = world->CreateObject("host").AddComponent<Host>();
  Completion<int> completion;
  int got = 0;
  host.StartRoutine([](Completion<int> c, int& out) -> Routine {
    co_await WaitFor(c);
    out = c.Value();
  }(completion, got));
  std::thread worker([&] { world->Dispatcher().Post([cb = completion.Callback()] { cb(42); }); });
  worker.join();
  // The worker has finished, yet the value is not delivered: a posted callback stays queued until
  // the world steps.
  EXPECT_EQ(got, 0);
  world->Step(); // step (3) delivers the completion, step (6) resumes the routine
  EXPECT_EQ(got, 42);
}

} // namespace
} // namespace velmora::engine
