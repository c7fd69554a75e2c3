#pragma once

#include "platform/sim/SimTouches.h"

#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace velmora::engine {
class World;
}
namespace velmora::sim {
class SimDevice;
class SimARProvider;
} // namespace velmora::sim

namespace velmora::runner {

class ScreenshotStep;

// What a step handler works on: the world, the simulated device and its AR provider, the clock of whole
// frames, and the state a run keeps between steps (the log position of expect_log, the renderer).
class StepContext {
public:
  StepContext(engine::World& world, sim::SimDevice& device, sim::SimARProvider& ar, int fps,
              const nlohmann::json& worldData, std::filesystem::path contentDir, std::filesystem::path out);
  ~StepContext();
  StepContext(const StepContext&) = delete;
  StepContext& operator=(const StepContext&) = delete;

  engine::World& World() { return world_; }
  sim::SimDevice& Device() { return device_; }
  sim::SimARProvider& Ar() { return ar_; }

  // Advances one frame, or `count`.
  void Step();
  void StepFrames(std::int64_t count);
  // Frames that cover `seconds` of simulated time; at least one.
  std::int64_t FramesFor(double seconds) const;
  // Queues one frame of touches and advances that frame.
  void Touch(std::vector<sim::ScriptedTouch> frame);
  glm::vec2 ScreenSize() const;

  nlohmann::json Snapshot();
  // Only the sections these pointers reach.
  nlohmann::json Snapshot(const std::vector<std::string>* pointers);
  // The renderer starts on the first screenshot.
  ScreenshotStep& Screenshots();
  // Waits for the screenshots still being written; the messages of those that could not be.
  std::vector<std::string> FinishScreenshots();
  // Log lines before this index are behind the last expect_log.
  std::size_t& LogCursor() { return logCursor_; }

private:
  engine::World& world_;
  sim::SimDevice& device_;
  sim::SimARProvider& ar_;
  int fps_;
  const nlohmann::json& worldData_;
  std::filesystem::path contentDir_;
  std::filesystem::path out_;
  std::unique_ptr<ScreenshotStep> screenshots_;
  std::size_t logCursor_ = 0;
};

} // namespace velmora::runner
