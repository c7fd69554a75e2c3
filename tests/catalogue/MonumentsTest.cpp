/*
 * Checks the conversions between enumeration values and their names for monuments and wall
 * animations. Every listed value must survive the trip to text and back, while near misses must
 * fail to parse and numbers outside the range must give an empty name. The list of catalogued
 * monuments is checked for its gaps and its order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/Monuments.h"
#include "catalogue/VerticalWallAnimation.h"

namespace velmora {
namespace {

TEST(Monuments, EveryValueRoundTripsThroughItsName) {
  for (const Monuments monument : AllMonuments()) {
    const auto parsed = TryParse<Monuments>(ToString(monument));
    // Reports the number, because a value whose name is missing would print as nothing.
    ASSERT_TRUE(parsed.has_value()) << static_cast<int>(monument);
    EXPECT_EQ(*parsed, monument);
  }
  for (const VerticalWallAnimation animation : AllWallAnimations()) {
    const auto parsed = TryParse<VerticalWallAnimation>(ToString(animation));
    ASSERT_TRUE(parsed.has_value()) << static_cast<int>(animation);
    EXPECT_EQ(*parsed, animation);
  }
}

TEST(Monuments, NamesAndValuesAreThoseOfTheCatalogue) {
  EXPECT_EQ(TryParse<Monuments>("Monument07"), Monuments::Monument07);
  // The numbers are pinned as well as the names: reordering the enumeration would pass the round
  // trip above but fail here.
  EXPECT_EQ(static_cast<int>(*TryParse<Monuments>("Monument07")), 7);
  EXPECT_EQ(static_cast<int>(*TryParse<Monuments>("None")), 0);
  EXPECT_EQ(static_cast<int>(*TryParse<Monuments>("Monument24")), 24);
  EXPECT_EQ(ToString(Monuments::Monument12), "Monument12");
  EXPECT_EQ(ToString(Monuments::None), "None");
  EXPECT_EQ(static_cast<int>(*TryParse<VerticalWallAnimation>("Monument23Canvas")), 2);
  EXPECT_EQ(ToString(VerticalWallAnimation::Monument24Canvas), "Monument24Canvas");
  // The content label is the name in lower case, a form that TryParse refuses.
  EXPECT_EQ(ContentLabelOf(Monuments::Monument07), "monument07");
}

TEST(Monuments, TextsThatAreNoValueNameFailToParse) {
  // Parsing is exact: case, the leading zero, surrounding blanks and line ends all count, and a
  // bare number is no name. "Monument25" lies one past the last value, and "Monument22Canvas"
  // belongs to the other enumeration.
  const char* const notMonuments[] = {"",
                                      "monument07",
                                      "MONUMENT07",
                                      "Monument7",
                                      "Monument3",
                                      " Monument07",
                                      "Monument07 ",
                                      "7",
                                      "07",
                                      "Monument25",
                                      "Monument00",
                                      "none",
                                      "Monument22_Pedestal",
                                      "Monument22Canvas",
                                      "Monument07\n"};
  for (const char* text : notMonuments) {
    EXPECT_FALSE(TryParse<Monuments>(text).has_value()) << '"' << text << '"';
  }
  // "Monument22" is refused here just as "Monument22Canvas" is refused above, so the two sets of
  // names do not mix.
  const char* const notAnimations[] = {"",  "Monument22", "monument22canvas", "Monument21Canvas",
                                       "1", "Canvas"};
  for (const char* text : notAnimations) {
    EXPECT_FALSE(TryParse<VerticalWallAnimation>(text).has_value()) << '"' << text << '"';
  }
}

TEST(Monuments, NumbersOutsideTheEnumerationHaveNoName) {
  // A number cast to the enumeration gives an empty text, so callers can detect it instead of
  // reading past a table.
  EXPECT_EQ(ToString(static_cast<Monuments>(25)), "");
  EXPECT_EQ(ToString(static_cast<Monuments>(-1)), "");
  EXPECT_EQ(ToString(static_cast<VerticalWallAnimation>(4)), "");
}

TEST(Monuments, CataloguedIdentifiersSkipNoneAndMonument03) {
  const auto& catalogued = CataloguedMonuments();
  // The values 1 to 24 without Monument03 leave 23.
  EXPECT_EQ(catalogued.size(), 23u);
  EXPECT_EQ(std::count(catalogued.begin(), catalogued.end(), Monuments::Monument03), 0);
  EXPECT_EQ(std::count(catalogued.begin(), catalogued.end(), Monuments::None), 0);
  // Being sorted is what makes the first and last entries below the lowest and highest monuments.
  EXPECT_TRUE(std::is_sorted(catalogued.begin(), catalogued.end()));
  EXPECT_EQ(catalogued.front(), Monuments::Monument01);
  EXPECT_EQ(catalogued.back(), Monuments::Monument24);
}

} // namespace
} // namespace velmora
