/*
 * Gives step handlers one place to advance the world, feed touches, take snapshots and reach the
 * screenshot renderer. Time moves only in whole frames through Step, which the touch and
 * multi-frame methods also use.
 */
#include "StepContext.h"

#include "ScreenshotStep.h"
#include "StateSnapshot.h"
#include "engine/World.h"
#include "platform/sim/SimDevice.h"

#include <algorithm>
#include <cmath>

namespace velmora::runner {

// The world, device, AR provider and worldData are kept by reference and must outlive this object.
StepContext::StepContext(engine::World& world, sim::SimDevice& device, sim::SimARProvider& ar, int fps,
                         const nlohmann::json& worldData, std::filesystem::path contentDir,
                         std::filesystem::path out)
    : world_(world), device_(device), ar_(ar), fps_(fps), worldData_(worldData),
      contentDir_(std::move(contentDir)), out_(std::move(out)) {
  // From the start: it serves the frames the application wants drawn.
  Screenshots();
}

// Defined here because the header only forward-declares ScreenshotStep, and unique_ptr needs the
// complete type to delete it.
StepContext::~StepContext() = default;

void StepContext::Step() { world_.Step(); }

void StepContext::StepFrames(std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i)
    Step();
}

std::int64_t StepContext::FramesFor(double seconds) const {
  // The small subtraction keeps rounding noise just above a whole number from adding a frame. At
  // 30 fps, 0.05 s is 1.5 frames and gives 2; 0 s gives 1.
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(seconds * fps_ - 1e-9)));
}

void StepContext::Touch(std::vector<sim::ScriptedTouch> frame) {
  // Queued before stepping, so the touches are in place for the frame being advanced.
  device_.Touches().QueueFrame(std::move(frame));
  Step();
}

glm::vec2 StepContext::ScreenSize() const {
  return {static_cast<float>(device_.Config().screenWidth),
          static_cast<float>(device_.Config().screenHeight)};
}

nlohmann::json StepContext::Snapshot() { return BuildSnapshot(world_, device_); }
nlohmann::json StepContext::Snapshot(const std::vector<std::string>* pointers) {
  return BuildSnapshot(world_, device_, pointers);
}

ScreenshotStep& StepContext::Screenshots() {
  if (!screenshots_)
    screenshots_ =
        std::make_unique<ScreenshotStep>(world_, worldData_, contentDir_, out_, glm::ivec2(ScreenSize()));
  return *screenshots_;
}

std::vector<std::string> StepContext::FinishScreenshots() {
  return screenshots_ ? screenshots_->Finish() : std::vector<std::string>{};
}

} // namespace velmora::runner
