/*
 * Checks IsWebAddress over a table of addresses, StripRichText for the plain text and link ranges
 * it returns, and LinkAt for the link under a point once the text has wrapped.
 */
#include "catalogue/WebLink.h"
#include "catalogue/TextLinks.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(WebLink, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
  const struct {
    const char* link;
    bool web;
  } cases[] = {{"https://velmora.example.org/x", true},
               {"HTTP://example.org", true},
               {"http://example.org?q=1", true},
               {"javascript:alert(1)", false},
               {"file:///etc/passwd", false},
               {"https://", false},
               {"https:///path", false},
               {"ftp://example.org", false},
               {"example.org", false},
               {"https://exa mple.org", false},
               {"https://example.org/\nx", false},
               {"", false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsWebAddress(c.link), c.web) << c.link;
}

TEST(TextLinks, TagsAreStrippedAndLinksKeepTheirRanges) {
  const PlainText plain = StripRichText("Read <b>more</b> at <link=\"https://a.org\">the archive</link>.");
  EXPECT_EQ(plain.text, "Read more at the archive.");
  ASSERT_EQ(plain.links.size(), 1u);
  EXPECT_EQ(plain.links[0].id, "https://a.org");
  // The range is half open and counts in the stripped text: "the archive" runs from 13 up to 24,
  // and the full stop at 24 stays outside.
  EXPECT_EQ(plain.text.substr(plain.links[0].first, plain.links[0].last - plain.links[0].first),
            "the archive");
}

TEST(TextLinks, TheLinkUnderAPointFollowsTheWrappedLines) {
  // Font 20: characters 10 wide, lines 24 high; a 100-wide box holds 10 characters a line.
  const std::string text =
      "Open <link=\"https://a.org\">this</link> or <link=\"https://b.org\">that one</link>";
  // Line 0: "Open this " ; line 1: "or that " ; line 2: "one".
  EXPECT_EQ(LinkAt(text, 20, 100, {55, 5}), "https://a.org");
  EXPECT_EQ(LinkAt(text, 20, 100, {5, 5}), std::nullopt) << "on \"Open\"";
  EXPECT_EQ(LinkAt(text, 20, 100, {35, 30}), "https://b.org");
  EXPECT_EQ(LinkAt(text, 20, 100, {15, 54}), "https://b.org") << "the wrapped rest of the link";
  EXPECT_EQ(LinkAt(text, 20, 100, {15, 80}), std::nullopt) << "below the text";
}

} // namespace
} // namespace velmora
