/*
 * Ties each action key of a scenario step to the shape its JSON may take and to the handler that
 * runs it. The table is the single list behind both functions: a lookup by key walks it and hands
 * back a pointer into it. A new step therefore needs one row here, with a handler of the common
 * signature from one of the step headers.
 */
#include "StepTable.h"

#include "CameraSteps.h"
#include "DeviceSteps.h"
#include "EventStoreSteps.h"
#include "ScreenshotStep.h"
#include "TouchSteps.h"
#include "WaitSteps.h"

namespace velmora::runner {

const std::vector<StepDefinition>& StepDefinitions() {
  using K = FieldKind;
  // Names the third value of a StepField; a field written without it keeps the default, false, and
  // is optional.
  constexpr bool required = true;
  // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
  // The first braces list fields inside the body, the second those beside the action key: "drag"
  // takes "seconds" within its object, "hold" next to its target.
  static const std::vector<StepDefinition> definitions = {
      {"wait", K::Number, {}, {}, steps::Wait},
      {"frames", K::Integer, {}, {}, steps::Frames},
      {"wait_until", K::Object, {}, {{"timeout", K::Number}}, steps::WaitUntil},
      {"tap", K::Target, {}, {}, steps::Tap},
      {"hold", K::Target, {}, {{"seconds", K::Number}}, steps::Hold},
      {"touches", K::TouchFrames, {}, {}, steps::Touches},
      {"drag",
       K::Object,
       {{"from", K::Array, required},
        {"to", K::Array, required},
        {"seconds", K::Number},
        {"fingers", K::Integer}},
       {},
       steps::Drag},
      {"pinch",
       K::Object,
       {{"centre", K::Array, required},
        {"from", K::Number, required},
        {"to", K::Number, required},
        {"seconds", K::Number}},
       {},
       steps::Pinch},
      {"twist",
       K::Object,
       {{"centre", K::Array, required}, {"degrees", K::Number, required}, {"seconds", K::Number}},
       {},
       steps::Twist},
      {"type",
       K::Object,
       {{"view", K::String, required}, {"element", K::String, required}, {"text", K::String, required}},
       {},
       steps::Type},
      {"focus", K::Bool, {}, {}, steps::Focus},
      {"permission", K::Object, {}, {}, steps::Permission},
      {"answer_permission_request", K::String, {}, {}, steps::AnswerPermissionRequest},
      {"network", K::Bool, {}, {}, steps::Network},
      {"expect", K::Object, {}, {}, steps::Expect},
      {"expect_log", K::Texts, {}, {}, steps::ExpectLog},
      {"expect_no_log", K::String, {}, {}, steps::ExpectNoLog},
      {"tap_monument", K::String, {}, {}, steps::TapMonument},
      {"camera", K::Object, {{"position", K::Array}, {"euler", K::Array}}, {}, steps::Camera},
      {"camera_to",
       K::Object,
       {{"position", K::Array, required}, {"euler", K::Array}, {"seconds", K::Number}},
       {},
       steps::CameraTo},
      {"marker",
       K::Object,
       {{"name", K::String, required}, {"state", K::String, required}},
       {},
       steps::Marker},
      {"tracking", K::String, {}, {}, steps::Tracking},
      {"publish_event", K::Object, {}, {{"id", K::String, required}}, steps::PublishEvent},
      {"screenshot", K::String, {}, {}, steps::Screenshot},
  };
  return definitions;
}

const StepDefinition* FindStep(std::string_view name) {
  // Compares whole keys, case included, so "Tap" does not find "tap"; with a repeated key the
  // earlier row would win.
  for (const StepDefinition& definition : StepDefinitions())
    if (definition.name == name)
      return &definition;
  return nullptr;
}

} // namespace velmora::runner
