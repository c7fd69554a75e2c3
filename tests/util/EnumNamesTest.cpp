/*
 * Tests the lookup between enum values and a table of names, in both directions and for input that
 * has no match.
 */
#include "util/EnumNames.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace velmora::util {
namespace {

enum class Colour { Red, Green, Blue };
// A name's position is the value of its enumerator, so both lists must keep the same order: Green
// is 1.
constexpr std::array<std::string_view, 3> kNames = {"Red", "Green", "Blue"};

TEST(EnumNamesTest, NamesAndValuesRoundTrip) {
  for (auto colour : {Colour::Red, Colour::Green, Colour::Blue}) {
    EXPECT_EQ(ParseByName<Colour>(kNames, NameByValue(kNames, colour)), colour);
  }
}

TEST(EnumNamesTest, UnknownNamesAndValuesGiveNothing) {
  EXPECT_EQ(ParseByName<Colour>(kNames, "red"), std::nullopt); // case matters
  EXPECT_EQ(ParseByName<Colour>(kNames, ""), std::nullopt);
  // The value 3 is one past the last index of the table and must give an empty view, not a read
  // beyond it.
  EXPECT_EQ(NameByValue(kNames, static_cast<Colour>(3)), std::string_view{});
}

} // namespace
} // namespace velmora::util
