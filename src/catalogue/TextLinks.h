#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Links embedded in a rich text as <link="identifier">shown words</link>.
struct TextLink {
  std::string id;
  std::size_t first = 0; // index of the first shown character of the link in the plain text
  std::size_t last = 0;  // one past its last
};

// The text without its tags, and the links with their character ranges in it.
struct PlainText {
  std::string text;
  std::vector<TextLink> links;
};
PlainText StripRichText(std::string_view rich);

// The link under a point of a text box laid out as the card lays out body text: lines from the top-left
// corner, lineHeight = 1.2 × font size, characters 0.5 × font size wide, wrapped at the box's width
// between words. `point` is relative to the box's top-left corner, x to the right and y downwards, in
// the box's units. Nothing when the point lies on no link.
std::optional<std::string> LinkAt(std::string_view rich, float fontSize, float boxWidth, glm::vec2 point);

} // namespace velmora
