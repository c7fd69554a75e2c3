#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace velmora::platform {

// A parse error (or a number too large for a double, which the parser reports as out of range) as a person
// reads it: "JSON syntax error at line 2, column 13: unexpected '}'; expected
// ...", without the parser's own tags and with the place said once.
std::string DescribeJsonSyntaxError(const nlohmann::json::exception& error);

} // namespace velmora::platform
