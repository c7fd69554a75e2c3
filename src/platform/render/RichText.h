#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::render {

// A stretch of text in one style.
struct TextSpan {
  std::string text;
  bool bold = false;
  std::optional<glm::vec4> colour; // from <color=...>; none: the graphic's colour
  float sizeScale = 1.0f;          // from <size=N> relative to the text's own size
};

// Splits a text into styled spans. With rich text, <b>…</b>, <i>…</i> (drawn upright), <color=#RRGGBB>,
// <color=#RRGGBBAA> or a colour name, <size=N> and their closing tags are read; a tag it does not know
// stays in the text as written, as does everything when richText is false.
std::vector<TextSpan> ParseRichText(std::string_view text, bool richText, bool bold, float fontSize);

// "#RRGGBB", "#RRGGBBAA" or a basic colour name (white, black, red, green, blue, yellow, grey, orange …).
std::optional<glm::vec4> ParseTagColour(std::string_view value);

} // namespace velmora::render
