/*
 * Turns a scenario document into a Scenario, or into one message that names the file and the place
 * of the first mistake. ReadScenario loads the JSON and passes it to CheckScenario, which checks
 * the top level, fills in defaults and sends the steps in order through CheckStep. What a step may
 * contain comes from the step table, so ActionOf first has to tell which key is the action. Kinds
 * are checked before values are read, and the later conversions rely on that.
 */
#include "ScenarioFile.h"

#include "Expectations.h"
#include "StepTable.h"
#include "platform/InputLimits.h"
#include "util/JsonNumbers.h"

#include <fstream>
#include <map>
#include <sstream>

namespace velmora::runner {

namespace {

using nlohmann::json;

// Expects a value that has passed Matches for Target: an array then has two entries, and anything
// else is an object.
bool CheckTarget(const json& target, const std::string& place, std::string& error) {
  if (target.is_array()) {
    if (!target[0].is_number() || !target[1].is_number()) {
      error = place + ": a point must be two numbers [x, y]";
      return false;
    }
    return true;
  }
  for (const auto& [key, value] : target.items()) {
    if (key != "view" && key != "element") {
      error = place + ": unknown field \"" + key + "\" (an element target has \"view\" and \"element\")";
      return false;
    }
    if (!value.is_string()) {
      error = place + "." + key + ": must be a string";
      return false;
    }
  }
  if (!target.contains("view") || !target.contains("element")) {
    error = place + ": an element target needs \"view\" and \"element\"";
    return false;
  }
  return true;
}

const StepField* FindField(const std::vector<StepField>& fields, const std::string& name) {
  for (const StepField& field : fields)
    if (field.name == name)
      return &field;
  return nullptr;
}

// Checks the parts of a value whose kind says more than its JSON type.
bool CheckParts(const json& value, FieldKind kind, const std::string& place, std::string& error) {
  if (kind == FieldKind::Target)
    return CheckTarget(value, place, error);
  // Goes one level deep; the touches within a frame are not looked at here.
  if (kind == FieldKind::TouchFrames)
    for (const json& frame : value)
      if (!frame.is_array()) {
        error = place + ": each frame must be an array of touches";
        return false;
      }
  return true;
}

// Checks from the outside in and stops at the first mistake: action, fields beside it, body kind,
// then the body's fields. The order matters, since the later parts index into the step and the
// body.
bool CheckStep(const json& step, std::size_t index, std::string& error) {
  const std::string place = "steps[" + std::to_string(index) + "]";
  if (!step.is_object()) {
    error = place + ": a step must be an object";
    return false;
  }
  const std::string action = ActionOf(step);
  const StepDefinition* definition = FindStep(action);
  // ActionOf may return an unknown key or nothing, so both are tested. The message lists the
  // step's keys: {"note": "x", "tpa": {}} gives "unknown step (note, tpa)".
  if (action.empty() || !definition) {
    std::string keys;
    for (const auto& [key, value] : step.items())
      keys += (keys.empty() ? "" : ", ") + key;
    error = place + ": unknown step (" + (keys.empty() ? "no action" : keys) + ")";
    return false;
  }
  for (const auto& [key, value] : step.items()) {
    if (key == action || key == "note")
      continue;
    // A second action in the same step ends up here as an unknown field, unless the table allows
    // that name beside the first.
    const StepField* field = FindField(definition->stepFields, key);
    if (!field) {
      error = place + "." + action + ": unknown field \"" + key + "\"";
      return false;
    }
    if (!Matches(value, field->kind)) {
      error = place + "." + key + ": must be " + Describe(field->kind);
      return false;
    }
  }
  for (const StepField& field : definition->stepFields)
    if (field.required && !step.contains(field.name)) {
      error = place + ": " + action + " needs \"" + field.name + "\"";
      return false;
    }
  // The key exists, because ActionOf took it from this step.
  const json& body = step[action];
  const std::string bodyPlace = place + "." + action;
  if (!Matches(body, definition->body)) {
    error = bodyPlace + ": must be " + Describe(definition->body);
    return false;
  }
  if (!CheckParts(body, definition->body, bodyPlace, error))
    return false;
  // Both bodies map pointers to expected values, so a pointer without its leading "/" is reported
  // here, before a step has run.
  if (action == "expect" || action == "wait_until")
    if (const std::string mistake = PointerMistake(body); !mistake.empty()) {
      error = bodyPlace + "." + mistake;
      return false;
    }
  if (definition->bodyFields.empty())
    return true;
  for (const auto& [key, value] : body.items()) {
    const StepField* field = FindField(definition->bodyFields, key);
    if (!field) {
      error = bodyPlace + ": unknown field \"" + key + "\"";
      return false;
    }
    if (!Matches(value, field->kind)) {
      error = bodyPlace + "." + key + ": must be " + Describe(field->kind);
      return false;
    }
  }
  for (const StepField& field : definition->bodyFields)
    if (field.required && !body.contains(field.name)) {
      error = bodyPlace + ": missing field \"" + field.name + "\"";
      return false;
    }
  return true;
}

} // namespace

// A known action wins wherever it stands in the step; with two, the first in key order is
// returned.
std::string ActionOf(const json& step) {
  for (const auto& [key, value] : step.items())
    if (FindStep(key))
      return key;
  // No known action: the first key that is not a field beside one names the unknown step.
  for (const auto& [key, value] : step.items()) {
    // A key counts as beside an action if some definition lists it, whichever action that belongs
    // to. The result is empty when only such keys are left, as with {"note": "x"}.
    bool besideAction = key == "note";
    for (const StepDefinition& definition : StepDefinitions())
      besideAction = besideAction || FindField(definition.stepFields, key);
    if (!besideAction)
      return key;
  }
  return {};
}

std::optional<Scenario> ReadScenario(const std::filesystem::path& file, std::string& error) {
  std::string wrong;
  // Comments are allowed in scenarios.
  const auto document = platform::ReadJsonInput(file, platform::limits::kScenario, wrong);
  if (!document) {
    error = file.string() + ": " + wrong;
    return std::nullopt;
  }
  return CheckScenario(*document, file, error);
}

std::optional<Scenario> CheckScenario(const json& document, const std::filesystem::path& file,
                                      std::string& error) {
  const std::string where = file.string() + ": ";
  if (!document.is_object()) {
    error = where + "a scenario must be a JSON object";
    return std::nullopt;
  }
  static const std::map<std::string, FieldKind> topLevel = {
      {"name", FieldKind::String},  {"device", FieldKind::Object},   {"world", FieldKind::Any},
      {"prefs", FieldKind::Object}, {"settings", FieldKind::Object}, {"steps", FieldKind::Array},
      {"note", FieldKind::Any},     {"audio", FieldKind::Bool}};
  for (const auto& [key, value] : document.items()) {
    const auto field = topLevel.find(key);
    if (field == topLevel.end()) {
      error = where + "unknown field \"" + key + "\"";
      return std::nullopt;
    }
    if (!Matches(value, field->second)) {
      error = where + key + ": must be " + Describe(field->second);
      return std::nullopt;
    }
  }
  if (!document.contains("steps")) {
    error = where + "missing field \"steps\"";
    return std::nullopt;
  }
  Scenario scenario;
  scenario.file = file;
  // A file tour.json without a name field gives the name "tour".
  scenario.name = document.value("name", file.stem().string());
  if (document.contains("device"))
    scenario.device = document["device"];
  scenario.world = document.value("world", json("worlds/living-room.json"));
  // The table lists world as Any because two types are allowed, so the choice is checked here.
  if (!scenario.world.is_string() && !scenario.world.is_object()) {
    error = where + "world: must be a path relative to content/ or an inline object";
    return std::nullopt;
  }
  if (document.contains("prefs"))
    scenario.prefs = document["prefs"];
  // An integer such as 3000000000 is refused, being above the 32-bit maximum 2147483647; so are
  // booleans, arrays and objects.
  for (const auto& [key, value] : scenario.prefs.items())
    if (!util::IntegerIn<int>(value) && !value.is_string()) {
      error = where + "prefs." + key + ": must be a 32-bit integer or a string";
      return std::nullopt;
    }
  if (document.contains("settings"))
    scenario.settings = document["settings"];
  scenario.audio = document.value("audio", false);
  // Tested before the steps are copied and checked, so an oversized list costs little; exactly the
  // limit is accepted.
  if (document["steps"].size() > platform::limits::kScenarioSteps) {
    error = where + "steps: " + std::to_string(document["steps"].size()) + " steps, at most " +
            std::to_string(platform::limits::kScenarioSteps) + " are run";
    return std::nullopt;
  }
  scenario.steps = document["steps"];
  // Places count from 0, so "steps[2]" is the third step. CheckStep knows no file name, which is
  // why it is added in front.
  for (std::size_t i = 0; i < scenario.steps.size(); ++i)
    if (!CheckStep(scenario.steps[i], i, error)) {
      error = where + error;
      return std::nullopt;
    }
  return scenario;
}

} // namespace velmora::runner
