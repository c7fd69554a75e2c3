/*
 * Finds which link of a rich text lies under a point, without using the real text renderer. The
 * tags are stripped first, giving plain text and a character range for each link. The same
 * fixed-width word wrap is then replayed until the pointed line and column are reached, and the
 * character found there is looked up in the ranges.
 */
#include "catalogue/TextLinks.h"

#include <algorithm>
#include <cmath>

namespace velmora {

PlainText StripRichText(std::string_view rich) {
  PlainText plain;
  std::optional<TextLink> open;
  std::size_t i = 0;
  while (i < rich.size()) {
    if (rich[i] == '<') {
      // A '<' with no '>' after it is kept as ordinary text.
      const std::size_t close = rich.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = rich.substr(i + 1, close - i - 1);
        if (tag.rfind("link=", 0) == 0) {
          std::string_view id = tag.substr(5);
          if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
            id = id.substr(1, id.size() - 2);
          // The range starts at the current length of the plain text. For See <link="a">map</link>
          // the text is "See map" and link a covers 4 up to but not including 7. A link that is
          // never closed is not recorded.
          open = TextLink{std::string(id), plain.text.size(), plain.text.size()};
        } else if (tag == "/link" && open) {
          open->last = plain.text.size();
          plain.links.push_back(*open);
          open.reset();
        }
        i = close + 1;
        continue;
      }
    }
    plain.text.push_back(rich[i++]);
  }
  return plain;
}

std::optional<std::string> LinkAt(std::string_view rich, float fontSize, float boxWidth, glm::vec2 point) {
  const PlainText plain = StripRichText(rich);
  if (plain.links.empty() || fontSize <= 0.0f || point.x < 0.0f || point.y < 0.0f)
    return std::nullopt;
  const float charWidth = 0.5f * fontSize;
  const float lineHeight = 1.2f * fontSize;
  const std::size_t perLine = std::max<std::size_t>(1, static_cast<std::size_t>(boxWidth / charWidth));
  const std::size_t wantedLine = static_cast<std::size_t>(point.y / lineHeight);
  const std::size_t wantedColumn = static_cast<std::size_t>(point.x / charWidth);

  // Greedy word wrap: the index of the character at (line, column), if any.
  std::optional<std::size_t> hit;
  std::size_t line = 0, column = 0, i = 0;
  const std::string& text = plain.text;
  while (i < text.size() && !hit && line <= wantedLine) {
    if (text[i] == '\n') {
      ++line;
      column = 0;
      ++i;
      continue;
    }
    std::size_t wordEnd = text.find_first_of(" \n", i);
    if (wordEnd == std::string::npos)
      wordEnd = text.size();
    const std::size_t length = wordEnd - i;
    // A word moves down whole only if something already stands on the line. With 10 per line,
    // "hello world" wraps, since 6 + 5 = 11. A word longer than a full line is cut in the loop
    // below.
    if (column > 0 && column + length > perLine) {
      ++line;
      column = 0;
    }
    for (std::size_t k = i; k < wordEnd; ++k) {
      if (column >= perLine) {
        ++line;
        column = 0;
      }
      if (line == wantedLine && column == wantedColumn)
        hit = k;
      ++column;
    }
    i = wordEnd;
    // The space takes a column too, so a touch between two words of a link still hits it.
    if (i < text.size() && text[i] == ' ') {
      if (line == wantedLine && column == wantedColumn)
        hit = i;
      ++column;
      ++i;
    }
  }
  if (!hit)
    return std::nullopt;
  for (const TextLink& link : plain.links)
    if (*hit >= link.first && *hit < link.last)
      return link.id;
  return std::nullopt;
}

} // namespace velmora
