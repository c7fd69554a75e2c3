#pragma once

#include <cstdint>
#include <limits>
#include <mutex>
#include <random>

namespace velmora::platform {

// The device's one random generator: shuffles, generated identifiers and random animation choices all
// draw from it, so a device with the same seed repeats itself exactly. Installations that share a store
// must use different seeds, or their generated identifiers collide. Safe to call from any thread.
class Random {
public:
  using result_type = std::uint64_t; // a UniformRandomBitGenerator, for the standard distributions
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
  result_type operator()() {
    std::lock_guard lock(mutex_);
    return engine_();
  }

private:
  std::mutex mutex_;
  std::mt19937_64 engine_;
};

} // namespace velmora::platform
