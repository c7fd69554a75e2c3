#pragma once

#include <cstdint>
#include <functional>

namespace velmora::delivery {

// Turns a transfer's byte counts into rising fractions and passes on only steps worth showing, so a
// fast transfer does not flood the main thread. Byte progress stops short of 1: 1 is reported only by
// Complete(), once the bundle is verified and in the cache.
class ProgressSteps {
public:
  using Report = std::function<void(float fraction)>;

  ProgressSteps(std::uint64_t total, Report report) : total_(total), report_(std::move(report)) {}

  void Bytes(std::uint64_t done);
  void Complete() { Send(1.0f); }

private:
  void Send(float fraction);

  std::uint64_t total_;
  Report report_;
  float last_ = -1.0f;
};

} // namespace velmora::delivery
