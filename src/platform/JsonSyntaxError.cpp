/*
 * Rewrites a parser exception's message by peeling prefixes off its front, keeping the position
 * apart until the final sentence is assembled.
 */
#include "platform/JsonSyntaxError.h"

namespace velmora::platform {

std::string DescribeJsonSyntaxError(const nlohmann::json::exception& error) {
  // The parser says "[json.exception.parse_error.101] parse error at line 2, column 13: syntax error
  // while parsing value - unexpected '}'; expected ...".
  std::string text = error.what();
  // The tag goes first because the tests below match only at the start of the text.
  if (const auto tag = text.find("] "); text.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
    text.erase(0, tag + 2);
  std::string place;
  if (const std::string at = "parse error at "; text.rfind(at, 0) == 0) {
    const auto colon = text.find(": ");
    place = " at " + text.substr(at.size(), colon - at.size());
    text = colon == std::string::npos ? std::string() : text.substr(colon + 2);
  } else if (const std::string plain = "parse error: "; text.rfind(plain, 0) == 0) {
    text.erase(0, plain.size());
  }
  // Number overflow messages lack the "syntax error " prefix and stay whole.
  if (const auto dash = text.find(" - "); text.rfind("syntax error ", 0) == 0 && dash != std::string::npos)
    text.erase(0, dash + 3);
  return "JSON syntax error" + place + (text.empty() ? "" : ": " + text);
}

} // namespace velmora::platform
