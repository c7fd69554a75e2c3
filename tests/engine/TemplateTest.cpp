/*
 * Compares the two ways a template comes into being. Read from a file, it is checked as a whole
 * and refused with a message naming the file and the field. Made in code, it is accepted as it is,
 * and building it leaves out the parts that cannot be read. The file tests write each text to a
 * temporary folder first, so that they go through the real file path.
 */
#include "engine/Template.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace velmora::engine {
namespace {

using ::testing::HasSubstr;

class TemplateTest : public testing::WorldFixture {
protected:
  // Each call overwrites the same file, so a template has to be loaded before the next call. The
  // stream is a temporary that closes at the end of its statement, so the text is on disk when the
  // path is returned.
  std::filesystem::path Write(const std::string& text) {
    const auto file = folder.Path() / "Monument.template.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
  }
  testing::TempFolder folder;
};

// A template file is checked whole when read: a field of the wrong type anywhere in the tree refuses it,
// named by its path, instead of failing when the monument is placed.
TEST_F(TemplateTest, AFileWithAFieldOfTheWrongTypeIsRefusedNamingTheField) {
  // 100,000 nested lists are far beyond the limit of 256 levels; the file must be refused with a
  // message instead of exhausting the stack.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  // Each text is paired with the part of the message it must produce. Indexes in a field's path
  // count from 0, so the second component is components[1].
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"position": ["x", 0, 0]})", "position: expected three numbers"},
      {R"({"euler": [1, 2]})", "euler: expected three numbers"},
      {R"({"scale": "big"})", "scale: expected three numbers"},
      {R"({"name": 5})", "name: expected a string"},
      {R"({"tag": null})", "tag: expected a string"},
      {R"({"active": "yes"})", "active: expected true or false"},
      {R"({"components": {}})", "components: expected a list"},
      {R"({"components": [7]})", "components[0]: expected an object"},
      {R"({"components": [{"type": "BoxCollider"}, {"type": 3}]})", "components[1].type: expected a string"},
      {R"({"children": [1]})", "children[0]: expected an object"},
      {R"({"children": [{}, {"children": [{"position": [0, 0, "1"]}]}]})",
       "children[1].children[0].position: expected three numbers"},
      {R"([1, 2, 3])", "the template: expected an object"},
      {R"({"scale": [1e999, 1, 1]})", "is not valid JSON: JSON syntax error: number overflow"},
      {R"({"children": )" + deep + "}", "is not valid JSON: nested deeper than 256 levels"},
  };
  for (const auto& [text, field] : cases) {
    // The trace is cut to 60 characters because the deeply nested case is over 200,000 long.
    SCOPED_TRACE(text.substr(0, 60));
    const auto file = Write(text);
    std::string error;
    const Template loaded = Template::FromFile(file, &error);
    EXPECT_TRUE(loaded.Empty());
    EXPECT_THAT(error, HasSubstr(file.string()));
    EXPECT_THAT(error, HasSubstr(field));
  }
  std::string error;
  // A valid file with the same kinds of field shows that the refusals above come from the wrong
  // types and not from the fields themselves.
  const Template good = Template::FromFile(
      Write(R"({"name": "M", "position": [0, 1.5, 2], "active": true, "children": [{"name": "C"}]})"),
      &error);
  ASSERT_FALSE(good.Empty()) << error;
  SceneObject* root = good.Instantiate(*world);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "M");
  EXPECT_FLOAT_EQ(root->GetTransform().LocalPosition().y, 1.5f);
}

// A template made in code is not checked; building it skips what it cannot read rather than throwing.
TEST_F(TemplateTest, BuildingSkipsFieldsOfTheWrongTypeInATemplateMadeInCode) {
  const auto data = nlohmann::json::parse(
      R"({"name": 3, "position": ["x", 0, 0], "scale": [2, 2, 2], "active": "no",
          "components": [7, {"type": 3}], "children": [1, {"name": "Child", "euler": {"x": 1}}]})");
  const Template made = Template::FromJson(data);
  SceneObject* root = nullptr;
  ASSERT_NO_THROW(root = made.Instantiate(*world));
  ASSERT_NE(root, nullptr);
  // Each unreadable field falls back on its own: the name to "Object", the position to zero and
  // the active state to true, while the valid scale beside them is still applied.
  EXPECT_EQ(root->Name(), "Object");
  EXPECT_EQ(root->GetTransform().LocalPosition(), glm::vec3(0.0f));
  EXPECT_EQ(root->GetTransform().LocalScale(), glm::vec3(2.0f));
  EXPECT_TRUE(root->ActiveSelf());
  // The number in the list of children is skipped. The child with the unreadable angles is still
  // built, just without them.
  ASSERT_EQ(root->Children().size(), 1u);
  EXPECT_EQ(root->Children()[0]->Name(), "Child");
}

} // namespace
} // namespace velmora::engine
