/*
 * Tests the helpers that read numbers, flags, vectors and colours from JSON. They follow one rule:
 * a missing key gives the caller's fallback, while a present value of the wrong type, length or
 * range throws.
 */
#include "util/JsonVectors.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora::util {
namespace {

TEST(JsonVectorsTest, MissingKeysGiveTheFallbackAndPresentOnesAreRead) {
  const auto node = nlohmann::json::parse(R"({"v2": [1, 2], "v3": [1, 2, 3], "f": 0.5, "i": 7, "b": true})");
  // The fallbacks differ from the stored values, so a result shows which of the two was used: (1,
  // 2) was read, (9, 9) would be the fallback.
  EXPECT_EQ(JsonVec2(node, "v2", {9, 9}), glm::vec2(1, 2));
  EXPECT_EQ(JsonVec2(node, "none", {9, 8}), glm::vec2(9, 8));
  EXPECT_EQ(JsonVec3(node, "v3", {}), glm::vec3(1, 2, 3));
  EXPECT_EQ(JsonVec3(node, "none", {4, 5, 6}), glm::vec3(4, 5, 6));
  EXPECT_FLOAT_EQ(JsonFloat(node, "f", 2.0f), 0.5f);
  EXPECT_FLOAT_EQ(JsonFloat(node, "none", 2.0f), 2.0f);
  EXPECT_EQ(JsonInt(node, "i", 0), 7);
  EXPECT_EQ(JsonInt(node, "none", 3), 3);
  EXPECT_TRUE(JsonBool(node, "b", false));
  EXPECT_FALSE(JsonBool(node, "none", false));
}

TEST(JsonVectorsTest, ColoursTakeAnOptionalAlpha) {
  // Three numbers give an opaque colour with alpha 1; a fourth replaces that alpha.
  EXPECT_EQ(JsonColor(nlohmann::json::parse("[0.1, 0.2, 0.3]")), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(JsonColor(nlohmann::json::parse("[0.1, 0.2, 0.3, 0.4]")), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
}

// A present value of the wrong shape is an error, never a made-up value.
TEST(JsonVectorsTest, WrongShapesThrow) {
  const auto node = nlohmann::json::parse(
      R"({"short": [1], "long": [1, 2, 3, 4], "text": ["a", "b"], "word": "x", "object": {}})");
  EXPECT_THROW(JsonVec2(node, "short", {}), std::invalid_argument);
  EXPECT_THROW(JsonVec2(node, "text", {}), std::invalid_argument);
  EXPECT_THROW(JsonVec3(node, "long", {}), std::invalid_argument);
  // JsonPair and JsonTriple take the value itself, not a node and a key, so they have no fallback.
  EXPECT_THROW(JsonPair(node["long"], "points"), std::invalid_argument);
  EXPECT_THROW(JsonTriple(node["short"], "points"), std::invalid_argument);
  EXPECT_THROW(JsonColor(node["short"]), std::invalid_argument);
  // The first element of "long" is the bare number 1, so this covers a colour that isn't an array
  // at all.
  EXPECT_THROW(JsonColor(node["long"][0]), std::invalid_argument);
  EXPECT_THROW(JsonFloat(node, "word", 0.0f), std::invalid_argument);
  EXPECT_THROW(JsonInt(node, "object", 0), std::invalid_argument);
  // An integer that does not fit is refused, not wrapped into another value.
  const auto big = nlohmann::json::parse(R"({"wraps": 4294967303, "minus": 18446744073709551615})");
  // 4294967303 is 2^32 + 7 and would become 7 if cut to 32 bits; 18446744073709551615 is 2^64 - 1
  // and would become -1. Both results look plausible, so the range has to be checked before
  // converting.
  EXPECT_THROW(JsonInt(big, "wraps", 0), std::invalid_argument);
  EXPECT_THROW(JsonInt(big, "minus", 0), std::invalid_argument);
  EXPECT_THROW(JsonBool(node, "word", false), std::invalid_argument);
}

} // namespace
} // namespace velmora::util
