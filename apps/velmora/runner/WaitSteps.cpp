#include "WaitSteps.h"

#include "Expectations.h"
#include "StepContext.h"
#include "engine/World.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimDevice.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace velmora::runner::steps {

using nlohmann::json;

bool Wait(StepContext& run, const json& body, const json&, std::string&) {
  run.StepFrames(run.FramesFor(body.get<double>()));
  return true;
}

bool Frames(StepContext& run, const json& body, const json&, std::string&) {
  run.StepFrames(body.get<std::int64_t>());
  return true;
}

bool WaitUntil(StepContext& run, const json& body, const json& step, std::string& failure) {
  const double timeout = step.value("timeout", 10.0);
  const auto wallStart = std::chrono::steady_clock::now();
  const std::int64_t limit = run.World().Frame() + run.FramesFor(timeout);
  std::string last;
  for (;;) {
    if (CheckExpectations(body, run.Snapshot(), last))
      return true;
    if (run.World().Frame() >= limit) {
      failure = "timed out after " + Seconds(timeout) + ": " + last;
      return false;
    }
    if (std::chrono::steady_clock::now() - wallStart > std::chrono::seconds(60)) {
      failure = "timed out after 60 s of wall time: " + last;
      return false;
    }
    run.Step();
  }
}

bool Expect(StepContext& run, const json& body, const json&, std::string& failure) {
  return CheckExpectations(body, run.Snapshot(), failure);
}

bool ExpectLog(StepContext& run, const json& body, const json&, std::string& failure) {
  const std::string text = body.get<std::string>();
  const auto found = run.Device().LogCapture().Find(text, run.LogCursor());
  run.LogCursor() = run.Device().LogCapture().Count();
  if (!found)
    failure = "no log line since the previous expect_log contains \"" + text + "\"";
  return found.has_value();
}

bool ExpectNoLog(StepContext& run, const json& body, const json&, std::string& failure) {
  const std::string text = body.get<std::string>();
  const auto found = run.Device().LogCapture().Find(text, run.LogCursor());
  if (found)
    failure = "a log line contains \"" + text + "\"";
  return !found.has_value();
}

} // namespace velmora::runner::steps
