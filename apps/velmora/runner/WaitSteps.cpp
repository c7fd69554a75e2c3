/*
 * Advances simulated time and checks the state snapshot and the log. The waiting steps drive the
 * world through StepContext, while the checks look at it without advancing it. The two log steps
 * share the cursor kept in StepContext: ExpectLog moves it, and ExpectNoLog only reads it.
 */
#include "WaitSteps.h"

#include "Expectations.h"
#include "StepContext.h"
#include "engine/World.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimDevice.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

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
  // The timeout is simulated time, turned into a frame number; wallStart serves a separate limit
  // on real time for runs whose frames are slow.
  const std::int64_t limit = run.World().Frame() + run.FramesFor(timeout);
  // Every frame builds only what the expectations read.
  std::vector<std::string> pointers;
  for (const auto& [pointer, expected] : body.items())
    pointers.push_back(pointer);
  std::string last;
  for (;;) {
    // Checked before either limit, so a condition that already holds passes without a step, and
    // the state at the limit frame still counts.
    if (CheckExpectations(body, run.Snapshot(&pointers), last))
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

// One text: some line of the window contains it. An array: lines containing each text, in that order
// (each after the line that matched the text before it).
bool ExpectLog(StepContext& run, const json& body, const json&, std::string& failure) {
  const sim::MemoryLogSink& log = run.Device().LogCapture();
  const std::size_t end = log.Count();
  std::size_t from = run.LogCursor();
  run.LogCursor() = end;
  const json texts = body.is_array() ? body : json::array({body});
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string text = texts[i].get<std::string>();
    const auto found = log.Find(text, from);
    if (!found || *found >= end) {
      if (i == 0)
        failure = "no log line since the previous expect_log contains \"" + text + "\"";
      else
        failure = "no log line after the one containing \"" + texts[i - 1].get<std::string>() +
                  "\" (since the previous expect_log) contains \"" + text + "\"";
      return false;
    }
    // One line cannot satisfy two texts in a row; the same text listed twice needs two lines.
    from = *found + 1;
  }
  return true;
}

bool ExpectNoLog(StepContext& run, const json& body, const json&, std::string& failure) {
  const std::string text = body.get<std::string>();
  // Searches from the end of the last expect_log window and leaves the cursor alone, so a later
  // expect_log still sees these lines.
  const auto found = run.Device().LogCapture().Find(text, run.LogCursor());
  if (found)
    failure = "a log line contains \"" + text + "\"";
  return !found.has_value();
}

} // namespace velmora::runner::steps
