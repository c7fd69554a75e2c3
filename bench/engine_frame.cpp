// One frame of a busy world: 2,000 objects whose components do a little work every frame, 500 endless
// back-and-forth tweens and 500 routines waiting on time or on a condition.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/TweenSystem.h"
#include "engine/TweenTransform.h"
#include "engine/World.h"
#include "platform/Services.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velmora::engine;

constexpr int objectCount = 2000;
constexpr int tweenCount = 500;
constexpr int routineCount = 500;

// A typical per-frame step: read the transform, turn a little, write it back.
class Spinner final : public Component {
protected:
  void OnFrame() override {
    angle_ += 0.5f;
    GetTransform().SetLocalEulerAngles({0.0f, angle_, 0.0f});
  }

private:
  float angle_ = 0.0f;
};

class Waiter final : public Component {
public:
  explicit Waiter(int index) : index_(index) {}

protected:
  void OnFirstFrame() override { StartRoutine(index_ % 2 == 0 ? WaitForTime() : WaitForCondition()); }

private:
  Routine WaitForTime() {
    for (;;)
      co_await WaitSeconds(0.5 + 0.1 * (index_ % 10));
  }
  Routine WaitForCondition() {
    for (;;)
      co_await WaitUntil([this] { return ++checks_ % 45 == 0; });
  }

  int index_;
  int checks_ = 0;
};

std::unique_ptr<World> BuildWorld() {
  auto world = std::make_unique<World>(velmora::platform::Services{});
  for (int i = 0; i < objectCount; ++i) {
    SceneObject& object = world->CreateObject("Object" + std::to_string(i));
    object.AddComponent<Spinner>();
    if (i < routineCount)
      object.AddComponent<Waiter>(i);
    if (i < tweenCount)
      TweenLocalPosition(object, {0.0f, 1.0f, 0.0f}, 0.5f + 0.01f * static_cast<float>(i % 50))
          .SetEase(Ease::InOutSine)
          .SetLoops(-1, LoopType::Yoyo);
  }
  world->StepFrames(2); // past the first-frame steps, so every routine waits
  return world;
}

void BM_EngineFrame(benchmark::State& state) {
  const auto world = BuildWorld();
  for (auto _ : state)
    world->Step();
  state.counters["tweens"] = static_cast<double>(world->Tweens().Count());
  state.counters["routines"] = static_cast<double>(world->Routines().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
