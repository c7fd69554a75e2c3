/*
 * Splits text with markup tags into spans of uniform style. ParseRichText scans once, collecting
 * characters in a pending string and keeping open tags as a stack of styles; a recognised tag
 * first emits the pending text with the style in force, then pushes or pops. Anything not
 * recognised as a tag stays in the text as written.
 */
#include "platform/render/RichText.h"

#include <charconv>
#include <map>

namespace velmora::render {

namespace {

// The complete style at one nesting level, so closing a tag only has to drop the top entry. No
// colour means that no tag has set one.
struct Style {
  bool bold = false;
  std::optional<glm::vec4> colour;
  float sizeScale = 1.0f;
};

// Changes ASCII letters only, so the result does not depend on the locale and UTF-8 bytes pass
// through intact.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

} // namespace

// Accepts a value with or without matching quotes, as six or eight hex digits after '#' or as a
// name in either case. Six digits leave alpha at 1: "#FF8000" gives 255/255, 128/255, 0 and 1.
std::optional<glm::vec4> ParseTagColour(std::string_view value) {
  // The length check keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8)
      return std::nullopt;
    glm::vec4 colour(1.0f);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0)
        return std::nullopt;
      colour[static_cast<int>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return colour;
  }
  static const std::map<std::string, glm::vec4, std::less<>> names = {
      {"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"orange", {1, 0.65f, 0, 1}},      {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}}};
  const auto it = names.find(Lower(value));
  if (it == names.end())
    return std::nullopt;
  return it->second;
}

std::vector<TextSpan> ParseRichText(std::string_view text, bool richText, bool bold, float fontSize) {
  std::vector<TextSpan> spans;
  // The bottom entry is the base style and is never popped, so stack.back() is valid throughout.
  std::vector<Style> stack{Style{bold, std::nullopt, 1.0f}};
  std::string pending;
  auto flush = [&] {
    if (pending.empty())
      return;
    const Style& s = stack.back();
    spans.push_back({std::move(pending), s.bold, s.colour, s.sizeScale});
    // A moved-from string has an unspecified value, so it is emptied before being filled again.
    pending.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const std::string name = Lower(tag.substr(0, tag.find('=')));
        const std::string_view value =
            tag.find('=') == std::string_view::npos ? "" : tag.substr(tag.find('=') + 1);
        bool known = true;
        // Starting from the current style lets nested tags add up. The "i" tag changes nothing but
        // is still pushed, so its closing tag has an entry to pop.
        Style next = stack.back();
        if (name == "b")
          next.bold = true;
        else if (name == "i") {
        } else if (name == "color" || name == "colour") {
          const auto colour = ParseTagColour(value);
          known = colour.has_value();
          next.colour = colour;
        } else if (name == "size") {
          float size = 0.0f;
          const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
          known = ec == std::errc() && size > 0.0f && fontSize > 0.0f;
          // The size is absolute, so a nested one replaces the outer scale: 20 at font size 40
          // gives 0.5. If the size was rejected, `next` is discarded along with this value.
          next.sizeScale = size / fontSize;
          (void)end;
        } else if (name == "/b" || name == "/i" || name == "/color" || name == "/colour" || name == "/size") {
          // A closing tag with nothing open is kept as text.
          known = stack.size() > 1;
          if (known) {
            flush();
            stack.pop_back();
            i = close + 1;
            continue;
          }
        } else {
          known = false;
        }
        if (known) {
          flush();
          stack.push_back(next);
          i = close + 1;
          continue;
        }
      }
    }
    // Only one character is taken, even at a rejected '<', so a valid tag later in the same
    // stretch is still found.
    pending.push_back(text[i]);
    ++i;
  }
  flush();
  return spans;
}

} // namespace velmora::render
