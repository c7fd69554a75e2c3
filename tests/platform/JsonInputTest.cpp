/*
 * Checks that JSON is read within a byte limit and a nesting limit, and that a failure comes back
 * as an empty result with a message. ParseJsonInput is tried on text, ReadJsonInput on files in a
 * temporary folder. JsonLimits holds the bytes, the depth and then whether comments are allowed.
 */
#include "platform/JsonInput.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace velmora::platform {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Nested(2) gives "[[0]]".
std::string Nested(int depth, const std::string& inner = "0") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner +
         std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonInputTest, EveryFailureIsAnErrorNotAnException) {
  const JsonLimits limits{1 << 20, 256};
  struct Case {
    std::string text;
    std::string error;
  };
  // The limits are passed by as little as one: the object adds a level to its 256 arrays, making
  // 257, and the spaces number 1048577. The unfinished object has six characters, so its error is
  // at column 7.
  const std::vector<Case> cases = {
      {"1e999", "JSON syntax error: number overflow parsing '1e999'"},
      {R"({"x": [-1e999]})", "number overflow parsing '-1e999'"},
      {R"({"x": )", "JSON syntax error at line 1, column 7"},
      {Nested(100'000), "nested deeper than 256 levels"},
      {R"({"a": )" + Nested(256) + "}", "nested deeper than 256 levels"},
      {std::string((1 << 20) + 1, ' '), "too large: 1048577 bytes, at most 1048576 are read"},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters because some of the texts run to a megabyte.
    SCOPED_TRACE(c.text.substr(0, 40));
    std::string error;
    std::optional<nlohmann::json> value;
    EXPECT_NO_THROW(value = ParseJsonInput(c.text, limits, error));
    EXPECT_FALSE(value.has_value());
    EXPECT_THAT(error, HasSubstr(c.error));
    // The JSON library puts this tag in its exception texts, so the message must not pass them on
    // raw.
    EXPECT_THAT(error, Not(HasSubstr("json.exception")));
  }
}

TEST(JsonInputTest, DepthIsCountedOutsideStringsAndCommentsOnly) {
  const JsonLimits limits{1 << 20, 256};
  std::string error;
  // Exactly at the limit reads, and copying the value is safe.
  const auto atLimit = ParseJsonInput(Nested(256), limits, error);
  ASSERT_TRUE(atLimit) << error;
  // nlohmann copies nested values by recursion, so the depth limit bounds this too.
  const nlohmann::json copy = *atLimit;
  EXPECT_EQ(copy, *atLimit);
  // Brackets inside strings, escaped quotes included, are text.
  const std::string inString =
      "{\"a\": \"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}";
  // If the escaped quote ended the string, the 1000 braces after it would count as nesting.
  EXPECT_TRUE(ParseJsonInput(inString, limits, error)) << error;
  // With comments allowed, brackets in comments are not counted either; without, the text is refused.
  const std::string commented =
      "// " + std::string(300, '[') + "\n{/* " + std::string(300, '{') + " */\"a\": 1}";
  EXPECT_TRUE(ParseJsonInput(commented, JsonLimits{1 << 20, 256, true}, error)) << error;
  EXPECT_FALSE(ParseJsonInput(commented, limits, error));
}

TEST(JsonInputTest, AFileIsReadOnlyWhenItIsAPlainFileWithinTheLimit) {
  velmora::testing::TempFolder folder;
  const JsonLimits limits{16, 256};
  std::string error;
  EXPECT_FALSE(ReadJsonInput(folder.Path(), limits, error));
  EXPECT_EQ(error, "is a folder, not a file");
  EXPECT_FALSE(ReadJsonInput(folder.Path() / "missing.json", limits, error));
  EXPECT_EQ(error, "cannot be read");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read. Its 102 bytes are valid JSON, which leaves size as the reason to refuse it; small.json
  // has 10 bytes.
  std::ofstream(folder.Path() / "big.json") << "[" << std::string(100, ' ') << "]";
  EXPECT_FALSE(ReadJsonInput(folder.Path() / "big.json", limits, error));
  EXPECT_EQ(error, "too large: more than 16 bytes");
  std::ofstream(folder.Path() / "small.json") << R"({"a": [1]})";
  const auto value = ReadJsonInput(folder.Path() / "small.json", limits, error);
  ASSERT_TRUE(value) << error;
  EXPECT_EQ((*value)["a"][0], 1);
}

} // namespace
} // namespace velmora::platform
