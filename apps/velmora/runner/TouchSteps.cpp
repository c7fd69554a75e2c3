/*
 * Turns touch steps into frames of scripted touches and passes them to StepContext::Touch, which
 * moves the world on as it goes. Single-point steps first resolve their target and send nothing if
 * that fails. Drag, Pinch and Twist only supply a function from progress to finger positions, and
 * Gesture does the sampling and the phases. Type sends no touches and works on the input field
 * directly.
 */
#include "TouchSteps.h"

#include "ElementLocator.h"
#include "MonumentTapStep.h"
#include "StepContext.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include <cmath>
#include <optional>
#include <vector>

namespace velmora::runner::steps {

namespace {

using nlohmann::json;
using platform::TouchPhase;
using sim::ScriptedTouch;

// Expects an array with at least two numbers; later elements are ignored.
glm::vec2 Vec2(const json& value) { return {value[0].get<float>(), value[1].get<float>()}; }

// Resolves a tap target to a point; fails with a reason.
std::optional<glm::vec2> Target(StepContext& run, const json& target, std::string& why) {
  // An array is the point itself; any other value is read as an object that must hold the strings
  // "view" and "element".
  if (target.is_array())
    return Vec2(target);
  const std::string viewName = target["view"].get<std::string>();
  const std::string elementName = target["element"].get<std::string>();
  engine::SceneObject* view = FindView(run.World(), viewName);
  if (!view) {
    why = "no live view \"" + viewName + "\"";
    return std::nullopt;
  }
  engine::SceneObject* element = FindElement(*view, elementName);
  if (!element) {
    why = "view \"" + viewName + "\" has no element \"" + elementName + "\"";
    return std::nullopt;
  }
  // An element that exists may still have no point to tap, so an empty result passes straight on
  // to the caller.
  return TapPoint(*element, run.ScreenSize(), why);
}

// Press and release go in separate calls, so they fall in different frames; the shared id 0 makes
// them one finger.
void TapAt(StepContext& run, glm::vec2 point) {
  run.Touch({{0, point, TouchPhase::Began}});
  run.Touch({{0, point, TouchPhase::Ended}});
}

// Moves fingers along paths: positions(t) for t from 0 to 1, one sample per frame.
template <class Positions> void Gesture(StepContext& run, double seconds, Positions&& positions) {
  // With 30 samples, t takes 0, then 1/30 up to 1, then 1 again: 32 calls to Touch. With 0 samples
  // the loop and its division are skipped, leaving only the press and the release.
  const std::int64_t samples = run.FramesFor(seconds);
  auto frameAt = [&](double t, TouchPhase phase) {
    std::vector<ScriptedTouch> frame;
    const std::vector<glm::vec2> points = positions(t);
    // The index serves as the finger id, so positions must return the fingers in the same order
    // for every t.
    for (std::size_t f = 0; f < points.size(); ++f)
      frame.push_back({static_cast<int>(f), points[f], phase});
    return frame;
  };
  run.Touch(frameAt(0.0, TouchPhase::Began));
  for (std::int64_t i = 1; i <= samples; ++i)
    run.Touch(frameAt(static_cast<double>(i) / static_cast<double>(samples), TouchPhase::Moved));
  run.Touch(frameAt(1.0, TouchPhase::Ended));
}

// Names are matched in lower case only, with both spellings of the cancelled phase; an empty
// result lets the caller report the name.
std::optional<TouchPhase> ParsePhase(const std::string& name) {
  if (name == "began")
    return TouchPhase::Began;
  if (name == "moved")
    return TouchPhase::Moved;
  if (name == "stationary")
    return TouchPhase::Stationary;
  if (name == "ended")
    return TouchPhase::Ended;
  if (name == "canceled" || name == "cancelled")
    return TouchPhase::Canceled;
  return std::nullopt;
}

} // namespace

bool Tap(StepContext& run, const json& body, const json&, std::string& failure) {
  const auto point = Target(run, body, failure);
  if (!point)
    return false;
  TapAt(run, *point);
  return true;
}

bool Hold(StepContext& run, const json& body, const json& step, std::string& failure) {
  const auto point = Target(run, body, failure);
  if (!point)
    return false;
  run.Touch({{0, *point, TouchPhase::Began}});
  // Counted from the frame after the press. If that is frame 100 and the hold lasts 60 frames,
  // release is 160: the loop stops at frame 159 and the Ended touch takes the world to 160. A very
  // short hold skips the loop.
  const std::int64_t release = run.World().Frame() + run.FramesFor(step.value("seconds", 1.0));
  while (run.World().Frame() + 1 < release)
    run.Touch({{0, *point, TouchPhase::Stationary}});
  run.Touch({{0, *point, TouchPhase::Ended}});
  return true;
}

bool TapMonument(StepContext& run, const json& body, const json&, std::string& failure) {
  const auto point = MonumentTapPoint(run.World(), body.get<std::string>(), failure);
  if (!point)
    return false;
  TapAt(run, *point);
  return true;
}

bool Touches(StepContext& run, const json& body, const json&, std::string& failure) {
  // Each outer element is one frame and lists all fingers down in it; a finger keeps its identity
  // across frames through "id", which defaults to 0.
  for (const json& frame : body) {
    std::vector<ScriptedTouch> touches;
    for (const json& t : frame) {
      const auto phase = ParsePhase(t.value("phase", std::string("began")));
      // A missing phase counts as "began", so only a phase that was written out can fail here.
      // Frames before the failing one have already been sent.
      if (!phase) {
        failure = "unknown touch phase " + t.value("phase", std::string());
        return false;
      }
      touches.push_back({t.value("id", 0), Vec2(t.at("pos")), *phase});
    }
    run.Touch(std::move(touches));
  }
  return true;
}

bool Drag(StepContext& run, const json& body, const json&, std::string&) {
  const glm::vec2 from = Vec2(body["from"]), to = Vec2(body["to"]);
  const int fingers = body.value("fingers", 1);
  Gesture(run, body.value("seconds", 0.5), [&](double t) {
    const glm::vec2 p = glm::mix(from, to, static_cast<float>(t));
    std::vector<glm::vec2> points{p};
    // The second finger keeps a fixed offset along x, so the spacing stays constant and the
    // movement is a pure slide.
    if (fingers >= 2)
      points.push_back(p + glm::vec2(200.0f, 0.0f));
    return points;
  });
  return true;
}

bool Pinch(StepContext& run, const json& body, const json&, std::string&) {
  const glm::vec2 centre = Vec2(body["centre"]);
  const float from = body["from"].get<float>(), to = body["to"].get<float>();
  Gesture(run, body.value("seconds", 0.5), [&](double t) {
    // The values "from" and "to" are distances between the two fingers, hence the half. From 400
    // to 100 at t = 0.5 the distance is 250, which puts the fingers 125 either side of the centre.
    const float half = glm::mix(from, to, static_cast<float>(t)) * 0.5f;
    return std::vector<glm::vec2>{centre - glm::vec2(half, 0.0f), centre + glm::vec2(half, 0.0f)};
  });
  return true;
}

bool Twist(StepContext& run, const json& body, const json&, std::string&) {
  const glm::vec2 centre = Vec2(body["centre"]);
  const float degrees = body["degrees"].get<float>();
  Gesture(run, body.value("seconds", 0.5), [&](double t) {
    // The fingers start level with the centre and stay opposite each other, 400 apart. For 90
    // degrees at t = 0.5 the angle is 45, and the arm is about (141, 141).
    const float angle = glm::radians(degrees * static_cast<float>(t));
    const glm::vec2 arm = 200.0f * glm::vec2(std::cos(angle), std::sin(angle));
    return std::vector<glm::vec2>{centre - arm, centre + arm};
  });
  return true;
}

bool Type(StepContext& run, const json& body, const json&, std::string& failure) {
  const std::string viewName = body["view"].get<std::string>();
  engine::SceneObject* view = FindView(run.World(), viewName);
  // A missing view, a missing element and an element without an InputField all end as a null field
  // and share one message.
  engine::SceneObject* element = view ? FindElement(*view, body["element"].get<std::string>()) : nullptr;
  auto* field = element ? element->GetComponent<engine::InputField>() : nullptr;
  if (!field) {
    failure = "view \"" + viewName + "\" has no input field \"" + body["element"].get<std::string>() + "\"";
    return false;
  }
  // Tested before the field is touched, so a refused step leaves its text unchanged.
  if (!element->ActiveInHierarchy()) {
    failure = "input field \"" + element->Name() + "\" is not active";
    return false;
  }
  // As the keyboard would: focus, the text, the end of editing.
  field->ActivateInputField();
  field->SetText(body["text"].get<std::string>());
  field->DeactivateInputField();
  // Lets one frame run on the new text before the next step of the scenario.
  run.Step();
  return true;
}

} // namespace velmora::runner::steps
