/*
 * Pins down how scenarios are accepted, refused and read. ErrorFor wraps a list of steps in a
 * scenario and returns the checker's message, so a test can compare a bad step with the exact
 * text, including the path to the step or field. Other tests read a broken file from disk, ask
 * which key of a step is its action, and compare the step table with the documentation. Rewording
 * a message or adding an undocumented step therefore fails here.
 */
#include "runner/ScenarioFile.h"
#include "runner/StepTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace velmora::runner {
namespace {

using nlohmann::json;

// The message of checking a scenario with these steps; empty when it is accepted.
std::string ErrorFor(const json& steps) {
  std::string error;
  // The JSON is already parsed, so "s.json" is just the prefix the messages must carry.
  const auto scenario = CheckScenario(json{{"steps", steps}}, "s.json", error);
  return scenario ? std::string() : error;
}

TEST(ScenarioFileTest, AcceptsEveryDocumentedStepForm) {
  const json steps = json::parse(R"([
    {"wait": 2.5}, {"frames": 3}, {"wait_until": {"/app/state": "Home"}, "timeout": 10},
    {"tap": {"view": "HomeView", "element": "ButtonQuickAdd"}}, {"tap": [540, 1200], "note": "a point"},
    {"hold": {"view": "QuickAddView", "element": "Monument07"}, "seconds": 1.5},
    {"touches": [[{"id": 0, "pos": [540, 1200], "phase": "began"}]]},
    {"drag": {"from": [540, 800], "to": [540, 1400], "seconds": 0.5, "fingers": 1}},
    {"pinch": {"centre": [540, 1200], "from": 300, "to": 600}}, {"twist": {"centre": [1, 2], "degrees": 45}},
    {"type": {"view": "PromptModalView", "element": "Field", "text": "Hello"}}, {"focus": false},
    {"permission": {"android.permission.CAMERA": "granted"}}, {"answer_permission_request": "granted"},
    {"network": false}, {"expect": {"/app/state": "Home"}}, {"expect_log": "x"}, {"expect_no_log": "y"},
    {"tap_monument": "Monument01"}, {"camera": {"euler": [45, 0, 0]}},
    {"camera_to": {"position": [0, 1.4, 0], "seconds": 2}},
    {"marker": {"name": "Monument23_Pedestal", "state": "tracking"}},
    {"publish_event": {"name": "Founders' week"}, "id": "ev1"}, {"screenshot": "home"}
  ])");
  EXPECT_EQ(ErrorFor(steps), "");
}

TEST(ScenarioFileTest, NamesTheFileTheStepAndTheFieldOfABadStep) {
  // The outer braces become the array of steps, the next pair the step object, and the innermost a
  // key with its value.
  EXPECT_EQ(ErrorFor({{{"jump", 1}}}), "s.json: steps[0]: unknown step (jump)");
  // A note may accompany an action but is none itself, so a step with nothing else is refused
  // under that key.
  EXPECT_EQ(ErrorFor({{{"note", "only"}}}), "s.json: steps[0]: unknown step (note)");
  EXPECT_EQ(ErrorFor(json::array({3})), "s.json: steps[0]: a step must be an object");
  // Steps count from zero: the first one is valid, so the message must point at steps[1].
  EXPECT_EQ(ErrorFor({{{"wait", 1}}, {{"wait", "long"}}}), "s.json: steps[1].wait: must be a number");
  EXPECT_EQ(ErrorFor({{{"frames", 1.5}}}), "s.json: steps[0].frames: must be an integer");
  // A count past 32 bits is refused rather than wrapped (18446744073709551615 would read as -1).
  EXPECT_EQ(ErrorFor({{{"frames", 18446744073709551615ULL}}}), "s.json: steps[0].frames: must be an integer");
  // This is 2^32 + 1, which would pass as a count of 1 if it were cut to 32 bits.
  EXPECT_EQ(ErrorFor({{{"frames", 4294967297LL}}}), "s.json: steps[0].frames: must be an integer");
  // A field the action does not take is reported on the action; a known field of the wrong type,
  // as in the hold below, is reported on the field itself.
  EXPECT_EQ(ErrorFor({{{"tap", {1, 2}}, {"seconds", 1}}}), "s.json: steps[0].tap: unknown field \"seconds\"");
  EXPECT_EQ(ErrorFor({{{"hold", {1, 2}}, {"seconds", "1"}}}), "s.json: steps[0].seconds: must be a number");
  EXPECT_EQ(ErrorFor({{{"wait_until", {{"/a", 1}}}, {"timeout", true}}}),
            "s.json: steps[0].timeout: must be a number");
}

TEST(ScenarioFileTest, ChecksTheFieldsOfAFixedShapeBody) {
  EXPECT_EQ(ErrorFor({{{"drag", {{"from", {0, 0}}}}}}), "s.json: steps[0].drag: missing field \"to\"");
  EXPECT_EQ(ErrorFor({{{"drag", {{"from", {0, 0}}, {"to", {1, 1}}, {"fingers", 1.5}}}}}),
            "s.json: steps[0].drag.fingers: must be an integer");
  EXPECT_EQ(ErrorFor({{{"pinch", {{"centre", {0, 0}}, {"from", 1}, {"to", 2}, {"speed", 3}}}}}),
            "s.json: steps[0].pinch: unknown field \"speed\"");
  EXPECT_EQ(ErrorFor({{{"marker", {{"name", "M"}, {"state", 1}}}}}),
            "s.json: steps[0].marker.state: must be a string");
  EXPECT_EQ(ErrorFor({{{"camera_to", {{"euler", {0, 0, 0}}}}}}),
            "s.json: steps[0].camera_to: missing field \"position\"");
  EXPECT_EQ(ErrorFor({{{"type", "Hello"}}}), "s.json: steps[0].type: must be an object");
}

TEST(ScenarioFileTest, ChecksTargetsTouchFramesAndTheEventId) {
  EXPECT_EQ(ErrorFor({{{"tap", {1, 2, 3}}}}),
            "s.json: steps[0].tap: must be an element {\"view\", \"element\"} or a point [x, y]");
  // Two entries are enough to be judged as a point, so the message is about the numbers and no
  // longer about the choice between point and element.
  EXPECT_EQ(ErrorFor({{{"tap", {"x", 2}}}}), "s.json: steps[0].tap: a point must be two numbers [x, y]");
  EXPECT_EQ(ErrorFor({{{"tap", {{"view", "HomeView"}}}}}),
            "s.json: steps[0].tap: an element target needs \"view\" and \"element\"");
  EXPECT_EQ(ErrorFor({{{"tap", {{"view", "V"}, {"element", 3}}}}}),
            "s.json: steps[0].tap.element: must be a string");
  // The list holds a touch object where a frame is due: one level of array is missing, unlike the
  // accepted form [[{...}]].
  EXPECT_EQ(ErrorFor({{{"touches", {{{"id", 0}}}}}}),
            "s.json: steps[0].touches: each frame must be an array of touches");
  // The id stands beside the body, not inside it, so the path ends at the step.
  EXPECT_EQ(ErrorFor({{{"publish_event", json::object()}}}), "s.json: steps[0]: publish_event needs \"id\"");
}

TEST(ScenarioFileTest, ReadingReportsTheLineAndColumnOfASyntaxError) {
  const auto file = std::filesystem::temp_directory_path() / "velmora-scenario-syntax.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // ReadScenario opens it. The trailing comma is on the third line.
  std::ofstream(file) << "{\n  \"steps\": [\n    {\"wait\": 1,}\n  ]\n}\n";
  std::string error;
  EXPECT_FALSE(ReadScenario(file, error));
  EXPECT_NE(error.find("line 3, column"), std::string::npos) << error;
  std::filesystem::remove(file);
}

TEST(ScenarioFileTest, TheActionIsTheKnownKeyWhateverItsPlace) {
  EXPECT_EQ(ActionOf(json::parse(R"({"seconds": 1, "hold": [1, 2]})")), "hold");
  // With no known step among the keys, the companions "id" and "timeout" are passed over and the
  // stray key is returned.
  EXPECT_EQ(ActionOf(json::parse(R"({"id": "e", "timeout": 2, "leap": 1})")), "leap");
}

// The step table of docs/scenarios.md lists exactly the steps the runner knows.
TEST(ScenarioFileTest, TheDocumentedStepsAreTheStepsOfTheTable) {
  const auto docs = std::filesystem::path(VELMORA_CONTENT_DIR).parent_path() / "docs" / "scenarios.md";
  std::ifstream in(docs);
  ASSERT_TRUE(in) << docs;
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const std::size_t begin = all.find("| Step | Example | Meaning |");
  ASSERT_NE(begin, std::string::npos);
  // A blank line ends the table. If none follows, end is npos and substr takes the rest of the
  // text.
  const std::size_t end = all.find("\n\n", begin);
  const std::string table = all.substr(begin, end - begin);
  std::set<std::string> documented;
  // Matches rows whose first cell is one lower-case name in backticks, which leaves out the header
  // and the separator row.
  const std::regex row(R"(\n\| `([a-z_]+)` \|)");
  for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it)
    documented.insert((*it)[1]);
  std::set<std::string> known;
  for (const StepDefinition& definition : StepDefinitions()) {
    known.insert(definition.name);
    EXPECT_NE(definition.handler, nullptr) << definition.name;
  }
  // Comparing whole sets catches a step missing on either side.
  EXPECT_EQ(documented, known);
}

} // namespace
} // namespace velmora::runner
