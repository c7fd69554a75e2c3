// Ray casts from a camera-like origin into a room of 200 colliders (boxes and spheres, some rotated and
// scaled): the cost of the nearest-hit query and of the all-hits query, 10,000 casts per iteration.
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "platform/Services.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace velmora::engine;

constexpr int kColliders = 200;
constexpr int kRays = 10000;

struct Room {
  Room() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-10.0f, 10.0f), size(0.2f, 1.5f), angle(0.0f, 360.0f);
    for (int i = 0; i < kColliders; ++i) {
      SceneObject& object = world.CreateObject("collider");
      object.GetTransform().SetLocalPosition(
          {spread(random), spread(random) * 0.3f, 5.0f + spread(random) + 10.0f});
      object.GetTransform().SetLocalEulerAngles({0.0f, angle(random), 0.0f});
      if (i % 2 == 0)
        object.AddComponent<BoxCollider>(glm::vec3(0.0f),
                                         glm::vec3(size(random), size(random), size(random)));
      else
        object.AddComponent<SphereCollider>(glm::vec3(0.0f), size(random) * 0.5f);
    }
    // Rays fanning out from the origin over a 60° cone, like taps over the screen.
    std::uniform_real_distribution<float> tilt(-0.6f, 0.6f);
    rays.reserve(kRays);
    for (int i = 0; i < kRays; ++i)
      rays.push_back(Ray{{0.0f, 0.0f, 0.0f}, {tilt(random), tilt(random) * 0.5f, 1.0f}});
  }
  World world{velmora::platform::Services{}};
  std::vector<Ray> rays;
};

void BM_Raycast10kAgainst200Colliders(benchmark::State& state) {
  Room room;
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : room.rays)
      hits += Physics::Raycast(room.world, ray, 1000.0f).has_value() ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hit fraction"] =
      static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kRays);
}
BENCHMARK(BM_Raycast10kAgainst200Colliders)->Unit(benchmark::kMillisecond);

void BM_RaycastAll10kAgainst200Colliders(benchmark::State& state) {
  Room room;
  std::size_t hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : room.rays)
      hits += Physics::RaycastAll(room.world, ray, 1000.0f).size();
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_RaycastAll10kAgainst200Colliders)->Unit(benchmark::kMillisecond);

// A moving object between casts makes every query rebuild the cached world poses: the worst case.
void BM_Raycast10kWithAPoseChangeBeforeEach(benchmark::State& state) {
  Room room;
  SceneObject& mover = room.world.CreateObject("mover");
  float x = 0.0f;
  for (auto _ : state) {
    for (const Ray& ray : room.rays) {
      mover.GetTransform().SetLocalPosition({x += 1e-6f, 0.0f, 0.0f});
      benchmark::DoNotOptimize(Physics::Raycast(room.world, ray, 1000.0f));
    }
  }
}
BENCHMARK(BM_Raycast10kWithAPoseChangeBeforeEach)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
