#include "ScenarioFile.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace velmora::runner {

namespace {

using nlohmann::json;

enum class Kind { Number, Integer, Bool, String, Object, Array, Target, Any };

bool Matches(const json& value, Kind kind) {
  switch (kind) {
  case Kind::Number: return value.is_number();
  case Kind::Integer: return value.is_number_integer();
  case Kind::Bool: return value.is_boolean();
  case Kind::String: return value.is_string();
  case Kind::Object: return value.is_object();
  case Kind::Array: return value.is_array();
  case Kind::Target: return value.is_object() || (value.is_array() && value.size() == 2);
  case Kind::Any: return true;
  }
  return false;
}

const char* Describe(Kind kind) {
  switch (kind) {
  case Kind::Number: return "a number";
  case Kind::Integer: return "an integer";
  case Kind::Bool: return "true or false";
  case Kind::String: return "a string";
  case Kind::Object: return "an object";
  case Kind::Array: return "an array";
  case Kind::Target: return "an element {\"view\", \"element\"} or a point [x, y]";
  case Kind::Any: return "a value";
  }
  return "a value";
}

struct StepShape {
  Kind action;
  std::map<std::string, Kind> fields; // further fields the step may carry
};

const std::map<std::string, StepShape>& StepShapes() {
  static const std::map<std::string, StepShape> shapes = {
      {"wait", {Kind::Number, {}}},
      {"frames", {Kind::Integer, {}}},
      {"wait_until", {Kind::Object, {{"timeout", Kind::Number}}}},
      {"tap", {Kind::Target, {}}},
      {"hold", {Kind::Target, {{"seconds", Kind::Number}}}},
      {"touches", {Kind::Array, {}}},
      {"drag", {Kind::Object, {}}},
      {"pinch", {Kind::Object, {}}},
      {"twist", {Kind::Object, {}}},
      {"type", {Kind::Object, {}}},
      {"tap_monument", {Kind::String, {}}},
      {"camera", {Kind::Object, {}}},
      {"camera_to", {Kind::Object, {}}},
      {"focus", {Kind::Bool, {}}},
      {"permission", {Kind::Object, {}}},
      {"answer_permission_request", {Kind::String, {}}},
      {"network", {Kind::Bool, {}}},
      {"marker", {Kind::Object, {}}},
      {"publish_event", {Kind::Object, {{"id", Kind::String}}}},
      {"screenshot", {Kind::String, {}}},
      {"expect", {Kind::Object, {}}},
      {"expect_log", {Kind::String, {}}},
      {"expect_no_log", {Kind::String, {}}},
  };
  return shapes;
}

// Fields inside an action's object, where the action has a fixed shape.
const std::map<std::string, std::map<std::string, Kind>>& ActionFields() {
  static const std::map<std::string, std::map<std::string, Kind>> fields = {
      {"drag",
       {{"from", Kind::Array}, {"to", Kind::Array}, {"seconds", Kind::Number}, {"fingers", Kind::Integer}}},
      {"pinch",
       {{"centre", Kind::Array}, {"from", Kind::Number}, {"to", Kind::Number}, {"seconds", Kind::Number}}},
      {"twist", {{"centre", Kind::Array}, {"degrees", Kind::Number}, {"seconds", Kind::Number}}},
      {"type", {{"view", Kind::String}, {"element", Kind::String}, {"text", Kind::String}}},
      {"camera", {{"position", Kind::Array}, {"euler", Kind::Array}}},
      {"camera_to", {{"position", Kind::Array}, {"euler", Kind::Array}, {"seconds", Kind::Number}}},
      {"marker", {{"name", Kind::String}, {"state", Kind::String}}},
  };
  return fields;
}

const std::map<std::string, std::set<std::string>>& RequiredFields() {
  static const std::map<std::string, std::set<std::string>> required = {
      {"drag", {"from", "to"}},         {"pinch", {"centre", "from", "to"}},
      {"twist", {"centre", "degrees"}}, {"type", {"view", "element", "text"}},
      {"marker", {"name", "state"}},    {"camera_to", {"position"}},
  };
  return required;
}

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

bool CheckStep(const json& step, std::size_t index, std::string& error) {
  const std::string place = "steps[" + std::to_string(index) + "]";
  if (!step.is_object()) {
    error = place + ": a step must be an object";
    return false;
  }
  const std::string action = ActionOf(step);
  const auto shape = StepShapes().find(action);
  if (action.empty() || shape == StepShapes().end()) {
    std::string keys;
    for (const auto& [key, value] : step.items())
      keys += (keys.empty() ? "" : ", ") + key;
    error = place + ": unknown step (" + (keys.empty() ? "no action" : keys) + ")";
    return false;
  }
  for (const auto& [key, value] : step.items()) {
    if (key == action || key == "note")
      continue;
    const auto field = shape->second.fields.find(key);
    if (field == shape->second.fields.end()) {
      error = place + "." + action + ": unknown field \"" + key + "\"";
      return false;
    }
    if (!Matches(value, field->second)) {
      error = place + "." + key + ": must be " + Describe(field->second);
      return false;
    }
  }
  const json& body = step[action];
  if (!Matches(body, shape->second.action)) {
    error = place + "." + action + ": must be " + Describe(shape->second.action);
    return false;
  }
  if (shape->second.action == Kind::Target && !CheckTarget(body, place + "." + action, error))
    return false;
  if (const auto fields = ActionFields().find(action); fields != ActionFields().end()) {
    for (const auto& [key, value] : body.items()) {
      const auto field = fields->second.find(key);
      if (field == fields->second.end()) {
        error = place + "." + action + ": unknown field \"" + key + "\"";
        return false;
      }
      if (!Matches(value, field->second)) {
        error = place + "." + action + "." + key + ": must be " + Describe(field->second);
        return false;
      }
    }
    if (const auto required = RequiredFields().find(action); required != RequiredFields().end())
      for (const std::string& key : required->second)
        if (!body.contains(key)) {
          error = place + "." + action + ": missing field \"" + key + "\"";
          return false;
        }
  }
  if (action == "touches") {
    for (const json& frame : body)
      if (!frame.is_array()) {
        error = place + ".touches: each frame must be an array of touches";
        return false;
      }
  }
  if (action == "publish_event" && !step.contains("id")) {
    error = place + ": publish_event needs an \"id\"";
    return false;
  }
  return true;
}

// Line and column of a byte offset, both from 1.
std::string LineAndColumn(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

std::string ActionOf(const json& step) {
  for (const auto& [key, value] : step.items())
    if (StepShapes().count(key))
      return key;
  for (const auto& [key, value] : step.items())
    if (key != "note" && key != "timeout" && key != "seconds" && key != "id")
      return key;
  return {};
}

std::optional<Scenario> ReadScenario(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot open the scenario file";
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  json document;
  try {
    document = json::parse(text, nullptr, true, true); // comments are allowed in scenarios
  } catch (const json::parse_error& e) {
    // The offset names the byte after the fault; step back to the fault itself.
    const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    error = file.string() + ": JSON syntax error at " + LineAndColumn(text, offset) + ": " + e.what();
    return std::nullopt;
  }
  return CheckScenario(document, file, error);
}

std::optional<Scenario> CheckScenario(const json& document, const std::filesystem::path& file,
                                      std::string& error) {
  const std::string where = file.string() + ": ";
  if (!document.is_object()) {
    error = where + "a scenario must be a JSON object";
    return std::nullopt;
  }
  static const std::map<std::string, Kind> topLevel = {
      {"name", Kind::String},     {"device", Kind::Object}, {"world", Kind::Any}, {"prefs", Kind::Object},
      {"settings", Kind::Object}, {"steps", Kind::Array},   {"note", Kind::Any},  {"audio", Kind::Bool}};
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
  scenario.name = document.value("name", file.stem().string());
  if (document.contains("device"))
    scenario.device = document["device"];
  scenario.world = document.value("world", json("worlds/living-room.json"));
  if (!scenario.world.is_string() && !scenario.world.is_object()) {
    error = where + "world: must be a path relative to content/ or an inline object";
    return std::nullopt;
  }
  if (document.contains("prefs"))
    scenario.prefs = document["prefs"];
  for (const auto& [key, value] : scenario.prefs.items())
    if (!value.is_number_integer() && !value.is_string()) {
      error = where + "prefs." + key + ": must be an integer or a string";
      return std::nullopt;
    }
  if (document.contains("settings"))
    scenario.settings = document["settings"];
  scenario.audio = document.value("audio", false);
  scenario.steps = document["steps"];
  for (std::size_t i = 0; i < scenario.steps.size(); ++i)
    if (!CheckStep(scenario.steps[i], i, error)) {
      error = where + error;
      return std::nullopt;
    }
  return scenario;
}

} // namespace velmora::runner
